#!/bin/sh
# SPDX-License-Identifier: MIT
# Puts the licence's SPDX line at the top of every C++, CMake and shell file git knows of
# (after a shell script's #! line). Files that already carry one are left alone, so running it
# again, after others have added files, only touches the new ones.
set -e
cd "$(dirname "$0")/.."
tag="SPDX-License-Identifier: MIT"

# shellcheck disable=SC2016 # the inner shell expands its own variables
git ls-files -z -- '*.cpp' '*.h' '*.cmake' 'CMakeLists.txt' '*/CMakeLists.txt' '*.sh' |
    xargs -0 -r sh -c '
        tag=$0
        for file; do
            [ -f "$file" ] || continue
            head -n 3 "$file" | grep -q "SPDX-License-Identifier" && continue
            case $file in
            *.cpp | *.h) line="// $tag" ;;
            *) line="# $tag" ;;
            esac
            tmp="$file.spdx.$$"
            if head -n 1 "$file" | grep -q "^#!"; then
                { head -n 1 "$file"; printf "%s\n" "$line"; tail -n +2 "$file"; } >"$tmp"
            else
                { printf "%s\n\n" "$line"; cat "$file"; } >"$tmp"
            fi
            chmod --reference="$file" "$tmp"
            mv "$tmp" "$file"
            echo "$file"
        done
    ' "$tag"
