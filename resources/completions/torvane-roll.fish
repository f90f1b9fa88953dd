# SPDX-License-Identifier: MIT
# fish completion for torvane-roll: its options, and the values of those that take a choice.

complete -c torvane-roll -s n -l rolls -x -d 'How many totals'
complete -c torvane-roll -l distribution -d 'Exact probability of every total'
complete -c torvane-roll -l odds -x -a 'at-least at-most exactly' -d 'With --distribution: the chance of at least, at most or exactly each total'
complete -c torvane-roll -l target -x -d 'With --odds: the chance for one total'
complete -c torvane-roll -s f -l format -x -a 'text csv json jsonl' -d 'Output format'
complete -c torvane-roll -l dice -d "Show every roll's dice"
complete -c torvane-roll -l stats -d 'Figures after the totals'
complete -c torvane-roll -l stats-file -r -F -d 'Write the figures to a file'
complete -c torvane-roll -s v -l verbose -d 'Say which command repeats the roll'
complete -c torvane-roll -l generator -x -a 'modern classic' -d 'Generator'
complete -c torvane-roll -s s -l seed -x -d 'Seed the generator'
complete -c torvane-roll -l state -x -d 'Start the classic generator from a state'
complete -c torvane-roll -s h -l help -d 'Print the help'
complete -c torvane-roll -s V -l version -d 'Print the version'
