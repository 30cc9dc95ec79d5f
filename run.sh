#!/usr/bin/env bash
# Installs what playing needs (no test tools), builds the game and starts it. Arguments go to the game.
#   ./run.sh --web [PORT]   builds the browser game and serves it on loopback (see docs/web.md)
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  ./scripts/install-deps web
  port=${2:-8080}
  scripts/web/build
  content=build/web/content
  mkdir -p "$content"
  echo "open http://127.0.0.1:$port/ (docs/web.md: a phone on the same network)"
  exec ./build/release/tools/content_server/hunt_content_server --root "$content" --site build/web/site \
    --port "$port"
fi
./scripts/install-deps play
cmake --preset release >/dev/null
cmake --build --preset release --target hunt
exec ./build/release/src/app/hunt "$@"
