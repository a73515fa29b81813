#!/bin/sh
# Draws the showroom under a display (Xvfb when none) and writes the vehicle pictures:
# docs/vehicles.png (every vehicle, free and pro) and docs/screens/vehicle_*.png (posed joints),
# then the free-roam site on foot and driving (docs/screens/free_roam*.png) from the real content.
# Usage: tests/window/showroom/shoot.sh BUILD_DIR   (run from anywhere; rewrites the scenes first)
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
game="${1:?usage: shoot.sh BUILD_DIR}/app/groundworks"
python3 "$here/make_showroom.py"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
shot() {
  grep -q "\"$1\"" "$here/build.json" || { echo "skipped $1 (its vehicle has no template yet)"; return; }
  "$root/tests/window/run_with_display.sh" "$game" --content "$here" --scene "$1" --data-dir "$data" \
    --screenshot "$2" --at 1 >/dev/null 2>&1
  echo "wrote $2"
}
mkdir -p "$root/docs/screens"
shot Showroom "$root/docs/vehicles.png"
shot DumpBed "$root/docs/screens/vehicle_dump_bed.png"
shot CraneArm "$root/docs/screens/vehicle_crane_arm.png"
shot ForkliftForks "$root/docs/screens/vehicle_forklift_forks.png"
for walk in free_roam_walk free_roam_drive; do
  (cd "$root" && rm -rf "$data"/* && "$root/tests/window/run_with_display.sh" "$game" --data-dir "$data" \
    --script "$here/$walk.gw" >/dev/null 2>&1) && echo "wrote the pictures of $walk.gw"
done
