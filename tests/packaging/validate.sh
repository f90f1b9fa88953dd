#!/bin/sh
# SPDX-License-Identifier: MIT
# validate.sh desktop|metainfo|installed-tree|man PATH
#
# Runs the freedesktop or groff checker for one kind of file. Errors and warnings fail; the
# checkers' hints and pedantic notes do not. Exits 77, which CTest reports as skipped, when the
# checker is not installed.
set -u
kind=$1
path=$2

need() {
    if ! command -v "$1" >/dev/null 2>&1; then
        echo "skipped: $1 is not installed (package $2)"
        exit 77
    fi
}

# Runs a checker; fails when it fails or prints a line matching the pattern.
check() {
    pattern=$1
    shift
    output=$("$@" 2>&1)
    status=$?
    [ -n "$output" ] && printf '%s\n' "$output"
    if [ "$status" -ne 0 ]; then
        echo "FAILED: $* exited with $status"
        exit 1
    fi
    if [ -n "$pattern" ] && printf '%s\n' "$output" | grep -q -E "$pattern"; then
        echo "FAILED: $* reported problems"
        exit 1
    fi
    exit 0
}

case $kind in
desktop)
    need desktop-file-validate desktop-file-utils
    check ': (error|warning): ' desktop-file-validate "$path"
    ;;
metainfo)
    need appstreamcli appstream
    check '' appstreamcli validate --no-net "$path"
    ;;
installed-tree)
    need appstreamcli appstream
    check '' appstreamcli validate-tree --no-net "$path"
    ;;
man)
    need groff groff-base
    # groff says nothing about a clean page; every line it prints is a complaint.
    check '.' groff -man -Tutf8 -ww -z "$path"
    ;;
*)
    echo "usage: $0 desktop|metainfo|installed-tree|man PATH" >&2
    exit 2
    ;;
esac
