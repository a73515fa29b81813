#!/bin/sh
# Draws the screens of the real content under a display (Xvfb when none): each script in this
# folder plays its way to one screen and writes it with `screenshot docs/screens/NAME.png`.
# Usage: tests/window/screens/shoot.sh BUILD_DIR [NAME...]   (run from anywhere; all by default)
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
game="$(cd "${1:?usage: shoot.sh BUILD_DIR [NAME...]}" && pwd)/app/groundworks"
shift
[ $# -gt 0 ] || set -- $(cd "$here" && ls *.gw | sed 's/\.gw$//')
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$root/docs/screens"
for name in "$@"; do
  rm -rf "${data:?}"/*
  # A video on screen stays until the player closes it, as in a real window.
  (cd "$root" && "$root/tests/window/run_with_display.sh" "$game" --data-dir "$data" --ads watch=player,length=6 \
    --script "$here/$name.gw" >/dev/null 2>&1) && echo "wrote docs/screens/$name.png"
done
