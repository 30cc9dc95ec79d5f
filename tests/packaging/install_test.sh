#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the desktop entry and the AppStream metadata with
# the freedesktop tools, and starts the installed game headless by its desktop entry's command.
# usage: install_test.sh BUILD_DIR APP_ID
# Exit 77 (skipped) when the validators are not installed (scripts/install-deps test installs them).
set -euo pipefail
build=$1
id=$2
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
root=$(mktemp -d "${TMPDIR:-/tmp}/hunt-install.XXXXXX")
trap 'rm -rf "$root"' EXIT
prefix=$root/usr
cmake --install "$build" --prefix "$prefix" >"$root/install.log"

fail() { echo "FAILED: $*"; exit 1; }
for f in bin/hunt "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
         share/doc/hunt-game/LICENSE share/doc/hunt-game/THIRD-PARTY-NOTICES.txt share/doc/hunt-game/privacy.md; do
  [ -s "$prefix/$f" ] || fail "not installed: $f"
done
for size in 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -s "$icon" ] || fail "no ${size} px icon"
  # The PNG header's width and height (bytes 17-24, big-endian) match the folder it sits in.
  dims=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')
  set -- $dims
  [ $(($1 << 24 | $2 << 16 | $3 << 8 | $4)) -eq "$size" ] && [ $(($5 << 24 | $6 << 16 | $7 << 8 | $8)) -eq "$size" ] ||
    fail "the ${size} px icon is $dims"
done
grep -q "SDL2" "$prefix/share/doc/hunt-game/THIRD-PARTY-NOTICES.txt" || fail "the notices do not name SDL2"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
# The metadata, the desktop entry it launches and the icons together, as a software centre reads them.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree"

# The desktop entry's command, found on PATH as a desktop would, run headless on a fresh data folder.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop")
[ -n "$exec_line" ] || fail "no Exec line"
printf 'set pref int PheliDafa 2\nwait until scene Main 30\nprint scene\n' >"$root/script.txt"
out=$(cd "$root" && PATH="$prefix/bin:$PATH" $exec_line --headless --data-dir "$root/data" --script "$root/script.txt" \
      --setting content.server_url=http://127.0.0.1:9/ --setting promo.catalogue_url=http://127.0.0.1:9/c.xml 2>&1) ||
  fail "the installed game exited with $?: $out"
grep -qx "scene=Main" <<<"$out" || fail "the installed game did not reach the menu: $out"
version=$(PATH="$prefix/bin:$PATH" $exec_line --version)
grep -Eq "^hunt [0-9]+\.[0-9]+\.[0-9]+$" <<<"$version" || fail "--version printed '$version'"
echo "installed, validated and started: $version"
