# shellcheck shell=sh disable=SC2154,SC2034 # $work is the test's, $failures its exit status
# SPDX-License-Identifier: MIT
# What the session tests share, sourced once $work exists: the end of the processes a test
# started and of its working directory (kept with E2E_KEEP=1), and the PASS and FAIL lines.
# The test defines session_processes, which prints the ids of the processes still to end,
# the last started first.

failures=0

# shellcheck disable=SC2317 # run by the EXIT trap
cleanup() {
    for pid in $(session_processes); do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    if [ "${E2E_KEEP:-0}" = 1 ]; then
        echo "kept $work"
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

pass() {
    echo "PASS: $*"
}

fail() {
    echo "FAIL: $*"
    failures=1
}

# report <what> <mismatches>: one PASS or FAIL line for a check of several values.
report() {
    if [ -z "$2" ]; then
        pass "$1"
    else
        fail "$1:$2"
    fi
}
