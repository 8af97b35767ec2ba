#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds RecordLayout32.cpp as a 32-bit program and runs it. Exits 77 (skipped)
# only when the compiler cannot produce 32-bit code at all.
set -u
cxx=$1 src_dir=$2 work_dir=$3
mkdir -p "$work_dir"
probe=$work_dir/probe32.cpp
echo 'int main() { return 0; }' >"$probe"

if ! "$cxx" -m32 -std=c++20 -fsyntax-only "$probe" 2>"$work_dir/probe.log"; then
    echo "SKIP: $cxx cannot target -m32:"
    cat "$work_dir/probe.log"
    exit 77
fi

test_src=$src_dir/tests/module/RecordLayout32.cpp
flags=(-m32 -std=c++20 -Wall -Wextra -Werror -I"$src_dir/src")

if "$cxx" "${flags[@]}" "$probe" -o "$work_dir/probe32" 2>"$work_dir/link.log"; then
    "$cxx" "${flags[@]}" "$test_src" -o "$work_dir/record_layout32" || exit 1
    exec "$work_dir/record_layout32"
fi

# Compiles for 32 bits but cannot link (no 32-bit runtime): the header's own
# static_asserts still check every offset.
echo "note: no 32-bit runtime to link against, checking at compile time only:"
cat "$work_dir/link.log"
exec "$cxx" "${flags[@]}" -fsyntax-only "$test_src"
