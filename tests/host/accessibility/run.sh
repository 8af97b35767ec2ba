#!/usr/bin/env bash
# The AT-SPI walk of controls.py: a virtual X server, a session bus of its own (the
# accessibility bus starts on it), and the host on a store of the test's own with a
# person chosen. Skipped (77) where xvfb-run, dbus-run-session or pyatspi is missing.
#   run.sh HOST MODULE
set -euo pipefail
host=$1
module=$2
here=$(cd "$(dirname "$0")" && pwd)
for tool in xvfb-run dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool missing (scripts/setup)"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "run.sh: python3-pyatspi missing"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state SDL_AUDIODRIVER=dummy
# The person is made by the host itself, as --person makes one.
xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- env QT_QPA_PLATFORM=xcb \
  /usr/bin/python3 "$here/controls.py" "$host" --module "$module" \
  --data "$work/host.sqlite" --person "Anna Nowak" 2> >(grep -v -e dbus-daemon -e SpiRegistry >&2)
