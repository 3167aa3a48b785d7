#!/usr/bin/env bash
# usage: install_test.sh BUILD_DIR WORK_DIR
# Installs BUILD_DIR into a DESTDIR under WORK_DIR and runs the installed game headless, from its prefix and
# again after the prefix has moved: each time it must take its assets from the installed data folder and draw
# the same frame as the game in the build folder. Also checks what a desktop reads from the install.
set -euo pipefail
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
unset MATGO_ASSETS_DIR MATGO_DATA_DIR

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# run NAME PROGRAM: a few frames from a fixed seed; prints the assets folder the game chose.
run() {
  "$2" --headless --seed 1 --frames 30 --verbose --data-dir "$work/data-$1" --screenshot "$work/$1.png" |
    sed -n 's/^assets //p'
}

# expect NAME PROGRAM ASSETS_DIR
expect() {
  local found
  found=$(run "$1" "$2")
  [ "$found" = "$3" ] || fail "$1: the game took its assets from '$found', not '$3'"
  [ -s "$work/$1.png" ] || fail "$1: no screenshot"
  [ "$1" = build ] || cmp -s "$work/build.png" "$work/$1.png" || fail "$1: the frame differs from the build folder's"
}

expect build "$build/bin/matgo" "$build/bin/../assets"

DESTDIR="$work/stage" cmake --install "$build" --prefix /opt/matgo >/dev/null
prefix=$work/stage/opt/matgo
bindir=$(dirname "$(find "$prefix" -type f -name matgo -perm -u+x)")
expect installed "$bindir/matgo" "$bindir/../share/games/matgo"

# Every asset the build made is installed, and nothing of the build's own files came along.
# They stay out of share/matgo, which is the player's own folder under a prefix such as ~/.local.
[ ! -e "$prefix/share/matgo" ] || fail "something was installed into share/matgo, the player's folder"
diff <(cd "$build/assets" && find fonts img snd -type f | sort) <(cd "$prefix/share/games/matgo" && find . -type f | sed 's|^\./||' | sort) ||
  fail "the installed assets are not the built ones"

for file in share/applications/matgo.desktop share/icons/hicolor/scalable/apps/matgo.svg \
  share/icons/hicolor/256x256/apps/matgo.png share/man/man6/matgo.6.gz share/man/man6/matgo-sim.6.gz \
  "${bindir#"$prefix"/}/matgo-sim"; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
desktop-file-validate "$prefix/share/applications/matgo.desktop" || fail "the desktop entry does not validate"
# The tree check also follows the metainfo to the desktop entry it launches.
appstreamcli validate-tree --no-net "$prefix" >/dev/null ||
  fail "the metainfo does not validate: $(appstreamcli validate-tree --no-net "$prefix")"
# The manual page names every option the game's own help lists.
page=$(zcat "$prefix/share/man/man6/matgo.6.gz" | sed 's/\\-/-/g')
for option in $("$bindir/matgo" --help | grep -o -- '--[a-z-]*' | sort -u); do
  grep -q -- "$option\b" <<<"$page" || fail "the manual page does not describe $option"
done

# The pages read right in any locale: no output device warns about a character it cannot show.
for name in matgo matgo-sim; do
  for device in ascii latin1 utf8; do
    warned=$(zcat "$prefix/share/man/man6/$name.6.gz" | groff -man -T"$device" 2>&1 >/dev/null)
    [ -z "$warned" ] || fail "the manual page $name(6) on the $device device: $warned"
  done
done

# No setting tells the game where it is: a prefix moved elsewhere works as it is.
mkdir -p "$work/moved"
mv "$prefix" "$work/moved/prefix"
moved=$work/moved/prefix/${bindir#"$prefix"/}
expect moved "$moved/matgo" "$moved/../share/games/matgo"
echo "installed game found its assets in the build folder, the prefix and the moved prefix"
