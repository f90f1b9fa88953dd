#!/bin/sh
# SPDX-License-Identifier: MIT
# check-deb.sh CPACK BUILD_DIR OUT_DIR EXPECTED_FILES
#
# Builds the Debian package of BUILD_DIR into OUT_DIR and checks its control fields and that it
# holds exactly the files of EXPECTED_FILES (paths under the prefix, one per line) under /usr.
# Exits 77 (skipped) without dpkg-deb.
set -u
cpack=$1
build=$2
out=$3
expected=$4

if ! command -v dpkg-deb >/dev/null 2>&1; then
    echo "skipped: dpkg-deb is not installed (package dpkg)"
    exit 77
fi
fail() {
    echo "FAILED: $*"
    exit 1
}

rm -rf "$out"
mkdir -p "$out"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; fail "cpack failed"; }
set -- "$out"/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one .deb in $out, found: $*"
deb=$1
dpkg-deb --info "$deb"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = torvane ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Homepage)" ] || fail "no Homepage"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6; do
    printf '%s\n' "$depends" | tr ',' '\n' | grep -q -E "^ *$library( |$)" ||
        fail "Depends ($depends) lacks $library"
done

# Regular files only: dpkg-deb -c prints "mode owner size date time path".
dpkg-deb --contents "$deb" | awk '$1 ~ /^-/ { print $6 }' | sed 's|^\./usr/||' | sort >"$out/contents"
sort "$expected" >"$out/expected"
if ! diff -u "$out/expected" "$out/contents"; then
    fail "the package's files differ from the list (- missing, + unexpected)"
fi
echo "$deb holds the $(wc -l <"$out/contents") listed files"
