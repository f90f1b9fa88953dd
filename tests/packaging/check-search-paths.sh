#!/bin/sh
# SPDX-License-Identifier: MIT
# Fails when any of the given programs or plugins carries a library search path (RPATH or
# RUNPATH): ours need none, and an empty entry in one makes the loader search the current
# directory.
#   check-search-paths.sh FILE...
status=0
for file in "$@"; do
    paths=$(readelf -d "$file" | grep -E '\((RPATH|RUNPATH)\)')
    if [ -n "$paths" ]; then
        echo "FAIL: $file has a library search path: $paths"
        status=1
    else
        echo "ok: $file"
    fi
done
exit $status
