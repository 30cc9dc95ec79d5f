#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it. Arguments go to the game binary.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps
cmake --preset release >/dev/null
cmake --build --preset release --target hunt
exec ./build/release/src/app/hunt "$@"
