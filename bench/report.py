#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns one benchmark run into docs/performance.md and the data behind
docs/bench.png.

Reads the JSON that list_bench writes (--benchmark_out) and the one that
dialogue.sh writes. Every figure is the median of a case's repetitions.
Prints the tables and whether each target was met, writes the performance
document whole from its template, the tables where the template says
@RESULTS@ and the tree measured and the run's date where it says @RELEASE@, and
writes the time per insert and per listed value against list length for
gnuplot.
"""

import argparse
import json
import re
import subprocess
import sys

GENERATED = ("<!-- Written by bench/report.py from bench/performance.md.in and the results "
             "of a full benchmark run; edit those, not this file. -->")
CONTAINERS = ["MyList", "std::list", "std::multiset"]


def measured_tree(release):
    """The release and the commit of the tree that the run measured, with a
    word for changes not yet committed, as git tells them; the release alone
    outside a git checkout. The run's own outputs are no change of the tree."""
    git = ["git", "-C", sys.path[0]]
    try:
        commit = subprocess.run(git + ["rev-parse", "--short=12", "HEAD"], capture_output=True,
                                text=True, check=True).stdout.strip()
        changed = subprocess.run(
            git + ["status", "--porcelain", "--untracked-files=no", "--", ":/",
                   ":!/docs/performance.md", ":!/docs/bench.png"],
            capture_output=True, text=True, check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return release
    return f"{release}, the tree of commit {commit}" + (" with changes not committed" if changed
                                                         else "")


def aggregates(run, statistic):
    """{(case, container, n): row} of one statistic of the repetitions; a case
    run once stands for its own median."""
    found = {}
    for row in run["benchmarks"]:
        if row.get("aggregate_name", "median") != statistic:
            continue
        case, container, n = re.fullmatch(
            r"(\w+)/(.+)/(\d+)(?:/repeats:\d+)?", row["run_name"]).groups()
        found[(case, container, int(n))] = row
    return found


def sizes(rows, case):
    """The list lengths a case was run at, as list_bench chose them."""
    return sorted({n for (c, _, n) in rows if c == case})


def duration(seconds):
    """Three significant digits in the unit that suits them."""
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("µs", 1e-6), ("ns", 1e-9)):
        if seconds >= scale or unit == "ns":
            return f"{seconds / scale:.3g} {unit}"
    raise AssertionError("unreachable")


def count(n):
    return f"{n:,}"


def walk_table(rows, case, counter, verb):
    lines = [
        f"| n | MyList {verb} | std::list {verb} | std::multiset {verb} | MyList ÷ std::list |",
        "|---:|---:|---:|---:|---:|",
    ]
    ratios = {}
    for n in sizes(rows, case):
        cells = []
        for container in CONTAINERS:
            row = rows.get((case, container, n))
            if row is None:
                cells.append("–")
                continue
            cell = duration(row[counter])
            if "per_node_walked" in row:
                cell += f" ({duration(row['per_node_walked'])} per node)"
            cells.append(cell)
        mine, theirs = rows.get((case, "MyList", n)), rows.get((case, "std::list", n))
        if mine and theirs:
            ratios[n] = mine[counter] / theirs[counter]
            cells.append(f"{ratios[n]:.2f}")
        else:
            cells.append("–")
        lines.append(f"| {count(n)} | " + " | ".join(cells) + " |")
    return lines, ratios


LAYOUTS = [("MyList", "in order"), ("MyList scattered", "scattered")]


def listing_table(rows):
    """The listing times, and backward ÷ forward per layout: {layout: {n: ratio}}."""
    lines = [
        "| n | " + " | ".join(f"nodes {label}: forward | backward | ÷" for _, label in LAYOUTS)
        + " | std::list forward | std::multiset forward |",
        "|---:|" + "---:|---:|---:|" * len(LAYOUTS) + "---:|---:|",
    ]
    ratios = {layout: {} for layout, _ in LAYOUTS}
    for n in sizes(rows, "forward"):
        cells = []
        for layout, _ in LAYOUTS:
            forward = rows.get(("forward", layout, n))
            backward = rows.get(("backward", layout, n))
            cells += [duration(forward["per_value"]) if forward else "–",
                      duration(backward["per_value"]) if backward else "–"]
            if forward and backward:
                ratios[layout][n] = backward["per_value"] / forward["per_value"]
                cells.append(f"{ratios[layout][n]:.2f}")
            else:
                cells.append("–")
        for container in CONTAINERS[1:]:
            row = rows.get(("forward", container, n))
            cells.append(duration(row["per_value"]) if row else "–")
        lines.append(f"| {count(n)} | " + " | ".join(cells) + " |")
    return lines, ratios


def memory_table(rows):
    n = max(sizes(rows, "build"), default=0)
    lines = [
        f"| per value stored ({count(n)} values) | allocations | bytes requested "
        "| bytes handed out (`malloc_usable_size`) |",
        "|---|---:|---:|---:|",
    ]
    for container in CONTAINERS:
        row = rows.get(("build", container, n))
        if row:
            lines.append(f"| {container} | {row['allocations_per_value']:.3g} "
                         f"| {row['requested_bytes_per_value']:.3g} "
                         f"| {row['usable_bytes_per_value']:.3g} |")
    return lines


def machine(context, compiler):
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as cpuinfo:
            model = re.search(r"^model name\s*:\s*(.*)$", cpuinfo.read(), re.M).group(1)
    except (OSError, AttributeError):
        model = "unknown CPU"
    caches = ", ".join(
        f"L{c['level']} {c['type'].lower()} {c['size'] // 1024} KiB" for c in context["caches"]
    )
    return (f"{model}, {context['num_cpus']} CPUs at {context['mhz_per_cpu']} MHz "
            f"({caches}); {compiler}, release build.")


def verdict(met):
    return "met" if met else "**missed**"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("benchmarks", help="list_bench's --benchmark_out JSON")
    parser.add_argument("dialogue", help="dialogue.sh's JSON")
    parser.add_argument("--template", help="the document's template")
    parser.add_argument("--document", help="the document to write from the template")
    parser.add_argument("--release", default="listmenu",
                        help="the release measured, its name and version")
    parser.add_argument("--plot-data", help="where to write time per insert against n")
    parser.add_argument("--listing-data", help="where to write time per listed value against n")
    parser.add_argument("--compiler", default="unknown compiler")
    args = parser.parse_args()

    with open(args.benchmarks, encoding="utf-8") as file:
        run = json.load(file)
    with open(args.dialogue, encoding="utf-8") as file:
        dialogue = json.load(file)
    rows = aggregates(run, "median")
    spreads = [row["cpu_time"] for (case, container, n), row in aggregates(run, "cv").items()
               if case in ("build", "delete") and container != "std::multiset"]
    context = run["context"]

    inserts, insert_ratios = walk_table(rows, "build", "per_insert", "insert")
    deletes, delete_ratios = walk_table(rows, "delete", "per_delete", "delete")
    listings, listing_ratios = listing_table(rows)
    node_size = int(context["sizeof(MyNode<int>)"])
    built = [n for n in sizes(rows, "build") if ("build", "MyList", n) in rows]
    mine = rows[("build", "MyList", built[-1])] if built else {}

    targets = [
        ("MyList's insert walk no slower than std::list's at 10,000 and 100,000 values",
         [insert_ratios.get(n, float("inf")) for n in (10000, 100000)], 1.0),
        ("MyList's delete walk no slower than std::list's at 10,000 and 100,000 values",
         [delete_ratios.get(n, float("inf")) for n in (10000, 100000)], 1.0),
        *((f"the backward listing, nodes {label}, at most 1.3 times the forward one "
           "from 100,000 values up",
           [ratios.get(n, float("inf")) for n in sizes(rows, "forward") if n >= 100000], 1.3)
          for (layout, label), ratios in zip(LAYOUTS, listing_ratios.values())),
    ]
    target_lines = [
        f"- {what}: ratios {', '.join(f'{r:.2f}' for r in ratios)}; {verdict(max(ratios) <= limit)}"
        if all(r != float("inf") for r in ratios) else f"- {what}: not measured"
        for what, ratios, limit in targets
    ]
    one_node = (mine.get("allocations_per_value") == 1
                and mine.get("requested_bytes_per_value") == node_size)
    target_lines.append(
        f"- one allocation of sizeof(MyNode<int>) = {node_size} bytes per value: "
        f"{mine.get('allocations_per_value', 0):.3g} of "
        f"{mine.get('requested_bytes_per_value', 0):.3g} bytes; {verdict(one_node)}")
    ratio = dialogue["instructions_ratio"]
    time_ratio = dialogue["seconds"] / dialogue["floor_seconds"]
    writes_met = dialogue["write_calls"] == dialogue["required_write_calls"]
    target_lines.append(
        f"- no write beyond the dialogue's own flushes: {count(dialogue['write_calls'])} "
        f"of {count(dialogue['required_write_calls'])} required; {verdict(writes_met)}")

    section = "\n".join([
        f"The whole dialogue through the built `listmenu`, {count(dialogue['inserts'])} inserts "
        f"in descending order, then `t`, `b` and `q`, piped from a file to /dev/null:",
        "",
        "| | user-space instructions (callgrind) | per turn | ÷ floor "
        "| wall time, this run's machine | ÷ floor |",
        "|---|---:|---:|---:|---:|---:|",
        f"| `listmenu` | {count(dialogue['instructions'])} "
        f"| {count(round(dialogue['instructions'] / dialogue['turns']))} | {ratio:.2f} "
        f"| {dialogue['seconds']:.3f} s | {time_ratio:.2f} |",
        f"| floor: `dialogue_floor`, the same bytes in the same write calls and nothing else "
        f"| {count(dialogue['floor_instructions'])} "
        f"| {count(round(dialogue['floor_instructions'] / dialogue['turns']))} | 1.00 "
        f"| {dialogue['floor_seconds']:.3f} s | 1.00 |",
        "",
        f"On this run's machine the {count(dialogue['turns'])} turns went at "
        f"{count(dialogue['turns_per_second'])} turns per second (each time the fastest of five "
        "runs; a time of one machine, where the instruction counts carry over); "
        f"{dialogue['write_calls_per_turn']:.2f} write calls per turn "
        f"({count(dialogue['write_calls'])} in all, the {count(dialogue['required_write_calls'])} "
        "that its flushes require).",
        "",
        "Building a list of n values inserted in random order, time per insert on this run's "
        "machine, and the ratio that carries over:",
        "",
        *inserts,
        "",
        "Deleting every value of such a list in another random order, time per delete on this "
        "run's machine, and the ratio that carries over:",
        "",
        *deletes,
        "",
        "Listing n values to a discarding stream buffer, time per value on this run's machine, "
        "and backward ÷ forward, the ratio that carries over:",
        "",
        *listings,
        "",
        *memory_table(rows),
        "",
        "Targets:",
        "",
        *target_lines,
        "",
        (f"The repetitions of a list walk varied by up to {max(spreads):.1%} (coefficient "
         "of variation), so a ratio nearer to 1.00 than that is a tie." if spreads else ""),
        "",
        f"Machine: {machine(context, args.compiler)}",
    ])
    print(section)

    if args.document:
        with open(args.template, encoding="utf-8") as file:
            text = file.read()
        release = (f"These are the figures of {measured_tree(args.release)}, measured on "
                   f"{context['date'][:10]}.")
        for placeholder in ("@RESULTS@", "@RELEASE@"):
            if text.count(placeholder) != 1:
                sys.exit(f"{args.template} must hold {placeholder} once")
        licence, rest = text.split("\n", 1)
        text = "\n".join([licence, GENERATED, rest])
        with open(args.document, "w", encoding="utf-8") as file:
            file.write(text.replace("@RESULTS@", section).replace("@RELEASE@", release))

    if args.listing_data:
        keys = [(case, layout) for layout, _ in LAYOUTS for case in ("forward", "backward")]
        keys += [("forward", container) for container in CONTAINERS[1:]]
        with open(args.listing_data, "w", encoding="utf-8") as file:
            file.write("# n " + " ".join(f"{container.replace('::', '_').replace(' ', '_')}"
                                         f"_{case}" for case, container in keys)
                       + " (ns per value)\n")
            for n in sizes(rows, "forward"):
                cells = [rows.get((case, container, n)) for case, container in keys]
                file.write(f"{n} " + " ".join(
                    f"{row['per_value'] * 1e9:.6g}" if row else "NaN" for row in cells) + "\n")

    if args.plot_data:
        with open(args.plot_data, "w", encoding="utf-8") as file:
            file.write("# n " + " ".join(c.replace("::", "_") for c in CONTAINERS)
                       + " (ns per insert)\n")
            for n in sizes(rows, "build"):
                cells = [rows.get(("build", c, n)) for c in CONTAINERS]
                file.write(f"{n} " + " ".join(
                    f"{row['per_insert'] * 1e9:.6g}" if row else "NaN" for row in cells) + "\n")


if __name__ == "__main__":
    main()
