#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The AT-SPI walk of patient.py: a store with two people made by the host itself,
# then the patient's window of one of them on a virtual X server with a session
# bus of its own. Skipped (77) where xvfb-run, dbus-run-session or pyatspi is missing.
#   patient.sh HOST MODULE
set -euo pipefail
host=$1
module=$2
here=$(cd "$(dirname "$0")" && pwd)
for tool in xvfb-run dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "patient.sh: $tool missing (scripts/setup)"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "patient.sh: python3-pyatspi missing"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen
for person in "Jan Drugi" "Anna Nowak"; do
  "$host" --module "$module" --data "$work/host.sqlite" --person "$person" --quit-after >/dev/null
done
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- env QT_QPA_PLATFORM=xcb \
  /usr/bin/python3 "$here/patient.py" "Jan Drugi" "$host" --module "$module" \
  --data "$work/host.sqlite" --patient "Anna Nowak" 2> >(grep -v -e dbus-daemon -e SpiRegistry >&2)
