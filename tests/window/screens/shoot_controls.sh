#!/bin/sh
# Draws the control hints (keyboard and pad), the first-drive overlay and the controls page
# through shoot.sh, into docs/screens/.
# Usage: tests/window/screens/shoot_controls.sh BUILD_DIR
set -e
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/shoot.sh" "${1:?usage: shoot_controls.sh BUILD_DIR}" hints_keys hints_pad controls_overlay controls_page
