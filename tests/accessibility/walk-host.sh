#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The host's window and the dialogs of its menus walked through AT-SPI on a
# virtual X server with a private session bus: fails on a control without a name.
#   walk-host.sh HOST WALKER
set -euo pipefail
host=$1
walker=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/tivorn-walk.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
# The host ends when the walk is over; what it keeps until then is not a leak.
export ASAN_OPTIONS=detect_leaks=0
xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- /usr/bin/python3 "$walker" \
  --app tivorn-host --skip "Ustawienia ćwiczenia" --show "Historia/Pokaż historię" --show "Materiał" \
  --open "Osoba/Dodaj osobę…" --open "Osoba/Dane osoby…" --open "Osoba/Usuń osobę…" \
  --open "Ustawienia/Dane gabinetu…" --open "Ustawienia/Zaawansowane/Baza danych…" \
  --open "Ustawienia/Zaawansowane/Wartości startowe ćwiczenia…" \
  --open "Plik/Raport (PDF)…" --open "Plik/Eksport tabeli (CSV)…" \
  --open "Plik/Kopia zapasowa…" --open "Plik/Przywróć z kopii…" \
  --open "Pomoc/Klawisze…" --open "Pomoc/O programie…" \
  -- "$host" --person "Ala Nowak" --data "$work/host.sqlite" 2> >(grep -v 'fd limit' >&2)
