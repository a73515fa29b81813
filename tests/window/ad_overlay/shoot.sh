#!/bin/sh
# Draws a rewarded video's ad break over the main menu under a display (Xvfb when none) and writes
# docs/screens/video_overlay.png mid-countdown.
# Usage: tests/window/ad_overlay/shoot.sh BUILD_DIR   (run from anywhere)
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
game="${1:?usage: shoot.sh BUILD_DIR}/app/groundworks"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$root/docs/screens"
(cd "$root" && "$root/tests/window/run_with_display.sh" "$game" --data-dir "$data" --ads watch=player,length=6 \
  --script "$here/video_overlay.gw" >/dev/null 2>&1) && echo "wrote docs/screens/video_overlay.png"
