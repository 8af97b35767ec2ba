#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layer check passes the project and a small tree that keeps the layers,
# and fails on each include against them, naming the file.
set -euo pipefail
check=$1
project=$2
bash "$check" "$project"

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
put() { # put FILE INCLUDE...
  mkdir -p "$dir/$(dirname "$1")"
  local f=$1
  shift
  printf '#include "%s"\n' "$@" >"$dir/$f"
}
put src/engine/Good.h platform/text/AnsiString.h module/TivornRecords.h archive/ResDatFile.h
put src/screen/Good.cpp engine/CTivorn.h controls/ControlPanel.h screen/Good.h
put host/window/Good.cpp host/store/HostStore.h engine/LevelIndex.h platform/ui/TForm.h \
  module/TivornExports.h settings/TTivornPanelForm.h
put host/records/Good.cpp module/TivornRecords.h engine/TimeLimits.h
put host/material/Good.cpp pack/BuildCommand.h engine/ContentLoader.h host/history/HistoryView.h
bash "$check" "$dir"

cases=(
  "src/platform/text/Bad.h engine/CTivorn.h"
  "src/controls/Bad.cpp screen/TTivornMainForm.h"
  "src/engine/Bad.cpp controls/ControlPanel.h"
  "host/store/Bad.cpp host/window/HostWindow.h"
  "host/history/Bad.cpp host/chart/HistoryChart.h"
  "host/records/Bad.cpp engine/CTivorn.h"
  "host/window/Bad.cpp pack/BuildCommand.h"
  "host/material/Bad.cpp engine/CTivorn.h"
  "host/material/Bad.h host/window/HostWindow.h"
)
for c in "${cases[@]}"; do
  read -r file inc <<<"$c"
  put "$file" "$inc"
  if bash "$check" "$dir" 2>"$dir/err"; then
    echo "FAIL: $file including $inc passed" >&2
    exit 1
  fi
  grep -qF "$file includes $inc" "$dir/err" || { echo "FAIL: $file not named" >&2; exit 1; }
  rm "$dir/$file"
done
echo "check-layers: all cases as expected"
