#!/usr/bin/env bash
# Installs what the game and its tests need, builds it twice (optimised, and with address and undefined-behaviour
# sanitizers) and runs every test in both builds, then a short pass of every fuzz target (clang,
# label "fuzz", a fixed seed and number of inputs each; docs/fuzzing.md). Window tests run under Xvfb.
set -euo pipefail
cd "$(dirname "$0")"
# Everything: what playing needs, the browser build, the tests' tools.
./scripts/install-deps test
# Every include follows the order of the source folders (src/layers.txt).
./scripts/check-layers
# Every C++ file follows .clang-format (scripts/format-check --fix formats them).
./scripts/format-check
jobs=$(nproc)
status=0
for preset in release sanitize; do
  echo "== build: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done
# The browser build (its libraries are cached outside the clone). Exit status 3: their sources cannot be
# had here, and the web tests report themselves skipped.
echo "== build: web"
web_status=0
scripts/web/build || web_status=$?
if [ "$web_status" -ne 0 ] && [ "$web_status" -ne 3 ]; then
  echo "web build failed"
  status=1
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A virtual display for the window tests.
# Xvfb picks a free display number itself, so runs side by side on one machine do not share one.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  display_file=$(mktemp "${TMPDIR:-/tmp}/hunt-xvfb.XXXXXX")
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true; rm -f "$display_file"' EXIT
  for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$display_file")"
fi
for preset in release sanitize; do
  echo "== tests: $preset"
  ctest --preset "$preset" -j "$jobs" || status=1
done
echo "== fuzz: ${HUNT_FUZZ_RUNS:-5000} inputs a target, seed ${HUNT_FUZZ_SEED:-1}"
cmake --preset fuzz -DHUNT_FUZZ_RUNS="${HUNT_FUZZ_RUNS:-5000}" -DHUNT_FUZZ_SEED="${HUNT_FUZZ_SEED:-1}" >/dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -j "$jobs" || status=1
exit $status
