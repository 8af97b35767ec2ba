#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The host's start to the exercise window's first paint beside the four-picture
# floor (bench/memory.sh --startup-only), where a desktop's session bus and
# accessibility packages may be: no session bus (where dbus-launch is
# installed, libdbus then starts a bus at each start), and inside
# dbus-run-session (where at-spi2-core's bus is found through it).
#
#   bench/startup-bus.sh [--build DIR] [--runs N]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
args=("$@")
for p in dbus-launch dbus-run-session at-spi-bus-launcher; do
  if command -v "$p" >/dev/null || [ -x "/usr/libexec/$p" ]; then echo "present: $p"; else echo "absent: $p"; fi
done
echo "== no session bus"
env -u DBUS_SESSION_BUS_ADDRESS "$here/bench/memory.sh" --startup-only "${args[@]}"
if command -v dbus-run-session >/dev/null; then
  echo "== inside dbus-run-session"
  dbus-run-session -- "$here/bench/memory.sh" --startup-only "${args[@]}"
fi
