#!/bin/sh
# Shows Qt Designer with a form that holds the components, under a virtual X server, and takes
# a screenshot of the whole screen: the "Ardex" group in the widget box, the form in the editor.
# Designer finds the plugin through QT_PLUGIN_PATH (the build tree's bin/designer/).
#
#   tools/screenshot/designershot.sh [BUILD_DIR] [FORM] [OUT_PNG]
#
# Needs the Debian packages designer-qt6, xvfb, xauth and imagemagick (not installed by
# scripts/install-deps.sh).
set -eu
build=$(cd "${1:-build}" && pwd)
form=${2:-$(dirname "$0")/../../tests/data/forms/all_components.ui}
out=${3:-designer.png}
designer=/usr/lib/qt6/bin/designer
for tool in xvfb-run import; do
  if ! command -v $tool >/dev/null 2>&1; then
    echo "$tool is missing; install it with: sudo apt-get install xvfb xauth imagemagick" >&2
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
QT_PLUGIN_PATH="$build/bin" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x860x24" sh -c "
  \"$designer\" \"$form\" >/dev/null 2>&1 &
  sleep 12
  import -window root \"$out\"
  kill \$! 2>/dev/null || true
"
echo "wrote $out"
