#!/bin/sh
# Takes a screenshot of a small form of controls under a virtual X server (xvfb-run, xcb) and
# compares it with the widgets' own rendering, which is what the offscreen tests read; when the
# setupshot target is built, also takes one of each page of the setup dialog.
#
#   tools/screenshot/screenshot.sh [BUILD_DIR] [OUT_DIR]
#
# Needs the Debian packages xvfb and xauth (not installed by scripts/install-deps.sh):
#   sudo apt-get install xvfb xauth
set -eu
build=${1:-build}
out=${2:-.}
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed; install it with: sudo apt-get install xvfb xauth" >&2
  exit 1
fi
if [ ! -x "$build/bin/vclshot" ]; then
  echo "build the vclshot target first: cmake --build $build --target vclshot" >&2
  exit 1
fi
mkdir -p "$out"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 640x480x24" \
  "$build/bin/vclshot" "$out/screen.png" "$out/widgets.png"
echo "wrote $out/screen.png (the X server's pixels) and $out/widgets.png (the widgets' own)"
if [ -x "$build/bin/setupshot" ]; then
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 640x480x24" "$build/bin/setupshot" "$out"
  echo "wrote $out/setup-page1.png, setup-page2.png and setup-page3.png (the setup dialog's pages)"
fi
