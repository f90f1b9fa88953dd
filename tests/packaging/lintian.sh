#!/bin/sh
# SPDX-License-Identifier: MIT
# lintian.sh DIR
#
# Runs lintian on the one .deb in DIR (made by check-deb.sh). Errors and warnings fail;
# informational tags are shown (doc/packaging.md lists them with their reasons); overridden tags
# carry their reasons in resources/debian/lintian-overrides. Exits 77 (skipped)
# without lintian.
set -u
dir=$1

if ! command -v lintian >/dev/null 2>&1; then
    echo "skipped: lintian is not installed (package lintian)"
    exit 77
fi
set -- "$dir"/*.deb
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
    echo "FAILED: expected one .deb in $dir, found: $*"
    exit 1
fi

# --fail-on only changes the exit status; the tags are read off the output as well, so a
# lintian that cannot run the checks at all does not pass for a clean package.
output=$(lintian --display-info --fail-on error,warning "$1" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -ne 0 ] || printf '%s\n' "$output" | grep -q -E '^[EW]: '; then
    echo "FAILED: lintian reports errors or warnings for $1"
    exit 1
fi
echo "lintian: no errors, no warnings"
