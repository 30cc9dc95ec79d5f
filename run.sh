#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it. Arguments go to the game binary.
#   ./run.sh --web [PORT] [--bind ADDRESS]   builds the browser game and serves it, on loopback unless
#                                           ADDRESS says otherwise (0.0.0.0: every interface; docs/web.md)
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps
if [ "${1:-}" = "--web" ]; then
  shift
  port=8080
  bind=127.0.0.1
  while [ $# -gt 0 ]; do
    case "$1" in
      --bind) bind=${2:?--bind needs an address}; shift 2 ;;
      [0-9]*) port=$1; shift ;;
      *) echo "usage: ./run.sh --web [PORT] [--bind ADDRESS]" >&2; exit 2 ;;
    esac
  done
  scripts/web/build
  content=build/web/content
  mkdir -p "$content"
  echo "open http://127.0.0.1:$port/ on this machine"
  if [ "$bind" != 127.0.0.1 ]; then
    # The addresses a phone on the same network can open (0.0.0.0 listens on IPv4 only). Offline play
    # and installing need HTTPS there: docs/web.md.
    if [ "$bind" = 0.0.0.0 ]; then addresses=$(hostname -I 2>/dev/null || true); else addresses=$bind; fi
    for a in $addresses; do
      case "$a" in *:*) continue ;; esac
      echo "  or http://$a:$port/ from a phone on the same network"
    done
  fi
  exec ./build/release/tools/content_server/hunt_content_server --root "$content" --site build/web/site \
    --port "$port" --bind "$bind"
fi
cmake --preset release >/dev/null
cmake --build --preset release --target hunt
exec ./build/release/src/app/hunt "$@"
