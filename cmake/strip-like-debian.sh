#!/bin/sh
# SPDX-License-Identifier: MIT
# Strips a program as Debian's dh_strip does: the symbols, and the compiler's version notes
# that plain strip keeps.
exec strip --remove-section=.comment --remove-section=.note "$@"
