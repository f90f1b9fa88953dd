#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes doc/benchmarks.md from one run of `make bench`: every Google Benchmark result file
(JSON) in the results folder as a table, and the text reports of the programs that print their
own (the press summary, the generator's quality), each under the machine and date it was
measured on. No figure of doc/ is copied by hand."""

import json
import sys
from pathlib import Path


def format_time(value, unit):
    seconds = value / {"ns": 1e9, "us": 1e6, "ms": 1e3, "s": 1.0}[unit]
    if seconds >= 0.1:
        return f"{seconds:.3f} s"
    if seconds >= 1e-4:
        return f"{seconds * 1e3:.3f} ms"
    return f"{seconds * 1e6:.3f} µs"


def benchmark_table(result):
    rows = ["| Benchmark | Time | CPU | Iterations |", "|---|---|---|---|"]
    runs = result.get("benchmarks", [])
    # A benchmark run with repetitions shows its median; one without, its single run.
    repeated = {run.get("run_name") for run in runs if run.get("aggregate_name") == "median"}
    for run in runs:
        name = run.get("run_name", run["name"])
        if run.get("aggregate_name") != "median" and (
                run.get("run_type") != "iteration" or name in repeated):
            continue
        rows.append(
            f"| `{name}` | {format_time(run['real_time'], run['time_unit'])} "
            f"| {format_time(run['cpu_time'], run['time_unit'])} | {run['iterations']} |")
    return rows


def machine_line(context):
    cores = context.get("num_cpus", "?")
    return f"Measured {context.get('date', '?')} on {cores} cores, Release build."


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: bench-tables.py RESULTS_DIR OUTPUT.md")
    results = Path(sys.argv[1])
    lines = [
        "# Benchmark figures",
        "",
        "Written by `make bench` (`scripts/bench-tables.py`) from one run; do not edit by hand.",
        "What each benchmark measures is in [performance.md](performance.md).",
    ]
    for path in sorted(results.glob("*.json")):
        text = path.read_text()
        if not text.strip():
            continue  # a program whose filter matched nothing
        result = json.loads(text)
        lines += ["", f"## {path.stem}", "", machine_line(result.get("context", {})), ""]
        lines += benchmark_table(result)
    for path in sorted(results.glob("*.txt")):
        lines += ["", f"## {path.stem}", "", "```", path.read_text().strip(), "```"]
    # Programs that print Markdown of their own.
    for path in sorted(results.glob("*.md")):
        lines += ["", f"## {path.stem}", "", path.read_text().strip()]
    Path(sys.argv[2]).write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
