#!/usr/bin/env bash
# usage: dist/check_package.sh BUILD_DIR
# Builds the Debian package of BUILD_DIR and checks it: lintian finds no error, apt can resolve what it depends
# on, and it installs, runs and purges cleanly in a throwaway dpkg root. That root is a bare folder with its own
# dpkg database, not a chroot: the package's files land there, the libraries come from this machine.
set -euo pipefail
build=$(realpath "$1")

rm -f "$build"/matgo_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(echo "$build"/matgo_*.deb)
[ -f "$deb" ] || { echo "FAIL: cpack made no package" >&2; exit 1; }
echo "package $(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"

lintian --fail-on error "$deb"
apt-get install --simulate --quiet=2 "$deb" >/dev/null

root=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$root" "$log"' EXIT
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# dpkg looks for ldconfig and start-stop-daemon on PATH, and a normal user's PATH has no sbin folders.
dpkg=(env PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin" dpkg --root="$root" --force-not-root --force-depends)
# The root lacks the libraries (apt vouched for them above), so dpkg's complaints about them are kept quiet.
"${dpkg[@]}" --install "$deb" >/dev/null 2>"$log" || { cat "$log" >&2; exit 1; }
game=$root/usr/games/matgo
assets=$(env -u MATGO_ASSETS_DIR -u MATGO_DATA_DIR SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$game" --headless --frames 5 --verbose --data-dir "$root/player" --screenshot "$root/player/shot.png" |
  sed -n 's/^assets //p')
[ "$assets" = "$root/usr/games/../share/games/matgo" ] || { echo "FAIL: the packaged game took its assets from '$assets'" >&2; exit 1; }
[ -s "$root/player/shot.png" ] || { echo "FAIL: the packaged game drew nothing" >&2; exit 1; }
rm -rf "$root/player"
"${dpkg[@]}" --purge matgo >/dev/null 2>"$log" || { cat "$log" >&2; exit 1; }
left=$(find "$root" -mindepth 1 -not -path "$root/var" -not -path "$root/var/lib" -not -path "$root/var/lib/dpkg*")
[ -z "$left" ] || { echo "FAIL: purging the package left files behind:" >&2; echo "$left" >&2; exit 1; }
echo "package installs, runs and purges cleanly"

cmake --build "$build" --target matgo_screenshot >/dev/null
echo "the metainfo's screenshot, to publish at its URL: $build/dist/screenshot-table.png"
