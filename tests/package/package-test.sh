#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the build tree $1 with CPack ($2), unpacks it
# into a throwaway root as dpkg would install it (read-only for the user), and
# runs it from there: --info, tivorn-pack check and one unattended training
# whose day log must land in the user's state folder.
set -euo pipefail
build=$1
cpack=$2

work=$(mktemp -d)
root=$work/root
cleanup() {
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "package test: $*" >&2
  exit 1
}

# gzip keeps a sanitized tree's package quick to make; the release one is xz.
"$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip \
  >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/out/tivorn_*_*.deb)
[ -f "${debs[0]}" ] || fail "no tivorn_VERSION_ARCH.deb in $work/out"
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-liberation libqt6sql6-sqlite qt6-translations-l10n libqt6widgets6 libqt6charts6 libsdl2 libjpeg62-turbo; do
  [[ ",$depends" == *[,\ ]$needed* ]] || fail "Depends lacks $needed: $depends"
done
# A clinic's server needs the PostgreSQL driver; a single computer does not.
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ ",$recommends," == *[,\ ]libqt6sql6-psql,* ]] || fail "Recommends lacks libqt6sql6-psql: $recommends"

dpkg-deb -x "$deb" "$root"
for file in usr/bin/tivorn-host usr/bin/tivorn-pack \
  usr/lib/tivorn/libtivorn.so usr/lib/tivorn/libtivorn_host_chart.so usr/lib/tivorn/qel_Tivorn.dat \
  usr/share/tivorn/podrecznik.html \
  usr/share/applications/tivorn-host.desktop usr/share/metainfo/io.github.tivorn.host.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/tivorn-host.svg usr/share/icons/hicolor/48x48/apps/tivorn-host.png \
  usr/share/man/man1/tivorn-host.1.gz usr/share/man/man1/tivorn-pack.1.gz \
  usr/share/doc/tivorn/copyright usr/share/doc/tivorn/changelog.gz; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done
[ -z "$(find "$root" -path "$root/usr/lib/tivorn" -prune -o -name '*.so' -print)" ] ||
  fail "libraries outside /usr/lib/tivorn"

desktop-file-validate "$root/usr/share/applications/tivorn-host.desktop" ||
  fail "desktop-file-validate refused the desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.tivorn.host.metainfo.xml" \
  >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log" >&2; fail "appstreamcli refused the metadata"; }
version=$(dpkg-deb -f "$deb" Version)
zcat "$root/usr/share/doc/tivorn/changelog.gz" | head -1 | grep -q "^tivorn ($version) " ||
  fail "the changelog does not begin with version $version"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/io.github.tivorn.host.metainfo.xml" ||
  fail "the metadata names no release $version"
# The manual pages come from the programs' own --help.
zcat "$root/usr/share/man/man1/tivorn-host.1.gz" | grep -q 'quit\\-after' ||
  fail "tivorn-host(1) lacks --quit-after"
zcat "$root/usr/share/man/man1/tivorn-pack.1.gz" | grep -q '^\.SH SYNOPSIS' ||
  fail "tivorn-pack(1) has no synopsis"
for page in tivorn-host tivorn-pack; do
  for section in 'EXIT STATUS' FILES; do
    zcat "$root/usr/share/man/man1/$page.1.gz" | grep -q "^\.SH \"\?$section" ||
      fail "$page(1) has no $section section"
  done
done

# As installed: the program folder belongs to root and the user cannot write
# there. Root may write anywhere, so root runs the programs as nobody.
chmod -R a-w "$root"
home=$work/home
state=$work/state
mkdir -p "$home" "$state" "$work/run"
chmod 755 "$work"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$home" "$state" "$work/run"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
run() {
  env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS=detect_leaks=0 "$@"
}

run "${as_user[@]}" "$root/usr/bin/tivorn-pack" check "$root/usr/lib/tivorn/qel_Tivorn.dat" \
  >"$work/check.txt" || fail "tivorn-pack check of the installed archive: $(tail -3 "$work/check.txt")"

# An author's starter folder comes from the installed demo archive.
run "${as_user[@]}" "$root/usr/bin/tivorn-pack" new "$work/run/starter" >"$work/new.txt" 2>&1 ||
  fail "tivorn-pack new from the installed archive: $(tail -3 "$work/new.txt")"
[ -f "$work/run/starter/qel_Tivorn.txt" ] || fail "tivorn-pack new wrote no descriptor"

info=$(run "${as_user[@]}" "$root/usr/bin/tivorn-host" --info) || fail "--info failed: $info"
expected="Identifier: Tivorn
Log: $home/.local/state/tivorn/Log/qel_Tivorn"
[[ "$info" == *"$expected"* ]] || fail "--info said: $info"

run XDG_STATE_HOME="$state" "${as_user[@]}" "$root/usr/bin/tivorn-host" --start --quit-after \
  --person Test --data "$work/run/host.sqlite" --results "$work/run/results.jsonl" \
  >"$work/host.out" 2>"$work/host.err" || fail "the training failed: $(cat "$work/host.err")"
[ -s "$work/run/results.jsonl" ] || fail "the training gave no record: $(cat "$work/host.err")"
logs=("$state"/tivorn/Log/qel_Tivorn/*.log)
[ -f "${logs[0]}" ] || fail "no day log in $state/tivorn/Log/qel_Tivorn"
grep -aq 'adowanie zasob' "${logs[0]}" || fail "the day log lacks the loading record: $(cat "${logs[0]}")"
[ ! -e "$root/usr/lib/tivorn/Log" ] || fail "a log folder appeared in the program folder"
echo "package test: $(basename "$deb") unpacked and run as installed"
