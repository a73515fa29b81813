#!/bin/sh
# Draws the work-site picture under a display (Xvfb when none) from the real site templates:
# docs/site.png. Usage: tests/window/site_showroom/shoot.sh BUILD_DIR (rewrites the scene first).
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
game="${1:?usage: shoot.sh BUILD_DIR}/app/groundworks"
python3 "$here/make_site.py"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$root/docs"
"$root/tests/window/run_with_display.sh" "$game" --content "$here" --scene Site --data-dir "$data" \
  --screenshot "$root/docs/site.png" --at 2 >"$data/log" 2>&1 || { cat "$data/log"; exit 1; }
grep "error" "$data/log" || true
echo "wrote $root/docs/site.png"
