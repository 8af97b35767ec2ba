#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The walk finds what it is there to find: run on WalkFixture, it fails and names
# the window that is not one to a screen reader, the field without a label, the
# icon-only button and the dialog's two faults, and nothing that has a name.
#   walk-fixture.sh FIXTURE WALKER
set -uo pipefail
out=$(xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- /usr/bin/python3 "$2" \
  --app "$(basename "$1")" --window "Próba" --open "Menu/Okno…" -- "$1" 2>&1)
rc=$?
echo "$out"
fail() { echo "walk-fixture: $1" >&2; exit 1; }
[ $rc -eq 1 ] || fail "the walk exited with $rc, not 1"
grep -q "without a name: .*/ text ''$" <<<"$out" || fail "the field without a label not found"
grep -q "without a name: .*/ push button ''$" <<<"$out" || fail "the icon-only button not found"
grep -q "^filler 'Próba': a window seen as filler$" <<<"$out" || fail "the pane-like window not found"
grep -q "Uparte okno': no default button" <<<"$out" || fail "the missing default button not found"
grep -q "Uparte okno': Escape does not close it" <<<"$out" || fail "Escape not found failing"
[ "$(grep -c "without a name" <<<"$out")" -eq 2 ] || fail "named controls were listed"
