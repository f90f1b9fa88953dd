# SPDX-License-Identifier: MIT
# bash completion for torvane-roll: its options, and the values of those that take a choice.

_torvane_roll()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD-1]}
    case $prev in
        -f | --format)
            mapfile -t COMPREPLY < <(compgen -W 'text csv json jsonl' -- "$cur")
            return
            ;;
        --odds)
            mapfile -t COMPREPLY < <(compgen -W 'at-least at-most exactly' -- "$cur")
            return
            ;;
        --generator)
            mapfile -t COMPREPLY < <(compgen -W 'modern classic' -- "$cur")
            return
            ;;
        --stats-file)
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            return
            ;;
        -n | --rolls | -s | --seed | --state | --target)
            # A number of the user's own.
            COMPREPLY=()
            return
            ;;
    esac
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '-n --rolls --distribution --odds --target -f --format --dice
            --stats --stats-file -v --verbose --generator -s --seed --state -h --help
            -V --version' -- "$cur")
    fi
}
complete -F _torvane_roll torvane-roll
