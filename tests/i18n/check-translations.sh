#!/bin/sh
# SPDX-License-Identifier: MIT
# check-translations.sh LUPDATE SOURCES_LIST TS_FILE...
#
# Reads the program's sources (SOURCES_LIST, an lupdate list file) into a copy of each .ts file
# and fails when a text is untranslated (new in the sources, or left unfinished or empty) or
# obsolete (gone from the sources), or when lupdate complains about a source, listing each.
# The fix is the final step of any change to a user-visible text:
#   cmake --build build --target update_translations, then translate what is unfinished.
set -u
lupdate=$1
list=$2
shift 2

work=$(mktemp -d "${TMPDIR:-/tmp}/torvane-ts.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$@"; do
    copy="$work/$(basename "$ts")"
    cp "$ts" "$copy" || exit 1
    if ! "$lupdate" -locations none "@$list" -ts "$copy" >"$work/log" 2>&1; then
        cat "$work/log"
        echo "FAILED: lupdate could not read the sources into $ts"
        exit 1
    fi
    # lupdate reports a source it cannot read properly as "file:line: what".
    if grep -E '^[^ ]+:[0-9]+: ' "$work/log"; then
        echo "FAILED: lupdate complains about the sources (above)"
        status=1
    fi
    problems=$(awk -v file="$(basename "$ts")" '
        function unescape(s) {
            gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s)
            gsub(/&apos;/, "\x27", s); gsub(/&amp;/, "\\&", s); return s
        }
        function report(what) { printf "%s: %s \"%s\" is %s\n", file, context, source, what }
        /<name>/ { context = $0; sub(/.*<name>/, "", context); sub(/<\/name>.*/, "", context) }
        /<source>/ {
            source = $0; sub(/.*<source>/, "", source); sub(/<\/source>.*/, "", source)
            source = unescape(source)
        }
        /<translation type="unfinished"/ { report("not translated"); next }
        /<translation type="(vanished|obsolete)"/ { report("no longer in the sources"); next }
        /<translation><\/translation>|<translation\/>|<numerusform><\/numerusform>/ {
            report("translated as nothing")
        }
    ' "$copy")
    if [ -n "$problems" ]; then
        printf '%s\n' "$problems"
        status=1
    else
        echo "$(basename "$ts"): every text translated, none obsolete"
    fi
done
[ "$status" -eq 0 ] || echo "FAILED: run the update_translations target and translate what it marks unfinished"
exit "$status"
