#!/bin/sh
# Shows Qt Designer with a form that holds the components, under a virtual X server, and takes
# a screenshot of the whole screen: the widget box filtered down to the "Ardex" group, the form
# in the editor, and the panel selected with its properties in the property editor. Designer
# finds the plugin through QT_PLUGIN_PATH (the build tree's bin/designer/). The clicks are
# placed for Designer's default layout on a 1600 x 1000 screen.
#
#   tools/screenshot/designershot.sh [BUILD_DIR] [FORM] [OUT_PNG]
#
# Needs the Debian packages designer-qt6, xvfb, xauth, xdotool and imagemagick (not installed
# by scripts/install-deps.sh).
set -eu
build=$(cd "${1:-build}" && pwd)
form=${2:-$(dirname "$0")/../../tests/data/forms/all_components.ui}
out=${3:-designer.png}
designer=/usr/lib/qt6/bin/designer
for tool in xvfb-run import xdotool; do
  if ! command -v $tool >/dev/null 2>&1; then
    echo "$tool is missing; install it with: sudo apt-get install xvfb xauth xdotool imagemagick" >&2
    exit 1
  fi
done
if [ ! -x "$designer" ]; then
  echo "Qt Designer is missing; install it with: sudo apt-get install designer-qt6" >&2
  exit 1
fi
if [ ! -f "$build/bin/designer/libqvcompdesigner.so" ]; then
  echo "build the plugin first: cmake --build $build --target qvcompdesigner dpkqvcomp" >&2
  exit 1
fi
QT_PLUGIN_PATH="$build/bin" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24" sh -c "
  \"$designer\" \"$form\" >/dev/null 2>&1 &
  sleep 10
  window=\$(xdotool search --name 'Qt Designer' | head -1)
  xdotool windowmove \$window 0 0 windowsize \$window 1600 1000
  sleep 2
  xdotool mousemove 127 91 click 1 type TQv
  xdotool mousemove 1170 168 click 1
  sleep 1
  xdotool mousemove 1098 489 click 1
  sleep 1
  xdotool mousemove 1098 453 click 1
  sleep 2
  import -window root \"$out\"
  kill %1 2>/dev/null || true
"
echo "wrote $out"
