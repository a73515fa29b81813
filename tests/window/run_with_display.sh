#!/bin/sh
# Runs a windowed test or benchmark with a display: the session's own when DISPLAY is set, else a
# virtual 1280x720 screen from Xvfb. GL is always Mesa's software rasteriser, so pixels match.
export LIBGL_ALWAYS_SOFTWARE=1
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
case "$*" in
  *--gtest_list_tests*) exec "$@" ;;  # listing the tests needs no display
esac
if [ -n "$DISPLAY" ]; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
