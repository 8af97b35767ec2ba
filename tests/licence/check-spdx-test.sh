#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The licence check passes files that carry the line or need none, and fails on
# each kind of file that needs it and lacks it.
set -euo pipefail
check=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
line='SPDX-License-Identifier: GPL-3.0-or-later'

printf '// %s\nint x;\n' "$line" >"$dir/good.cpp"
printf '#!/bin/sh\n# %s\ntrue\n' "$line" >"$dir/good-script"
printf 'plain data\n' >"$dir/data.txt"
bash "$check" "$dir/good.cpp" "$dir/good-script" "$dir/data.txt"

mkdir "$dir/sub"
printf 'int x;\n' >"$dir/bad.cpp"
printf '#pragma once\n' >"$dir/bad.h"
printf '#!/bin/sh\ntrue\n' >"$dir/bad-script"
printf 'add_library(x)\n' >"$dir/sub/CMakeLists.txt"
for f in bad.cpp bad.h bad-script sub/CMakeLists.txt; do
  if bash "$check" "$dir/good.cpp" "$dir/$f" 2>"$dir/err"; then
    echo "FAIL: $f passed without the line" >&2
    exit 1
  fi
  grep -qF "$dir/$f" "$dir/err" || { echo "FAIL: $f not named" >&2; exit 1; }
done
echo "check-spdx: all cases as expected"
