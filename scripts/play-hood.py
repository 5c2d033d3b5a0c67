#!/usr/bin/env python3
"""Plays the flow hood on a card while the program is open: measures grilles of a project by
writing their measured flow and temperature lines into the grille files with ordinary writes
(open, truncate, write), as the instrument does. For trying the window's following of the card
and a save in between by hand.

    scripts/play-hood.py VORNDATA_FOLDER PROJECT [--count N] [--every SECONDS] [--seed S]
"""
import argparse
import os
import random
import sys
import time


def grille_files(project_folder):
    for building in sorted(os.listdir(project_folder)):
        bpath = os.path.join(project_folder, building)
        if "." in building or not os.path.isdir(bpath):
            continue
        for room in sorted(os.listdir(bpath)):
            rpath = os.path.join(bpath, room)
            if "." in room or not os.path.isdir(rpath):
                continue
            for grille in sorted(os.listdir(rpath)):
                gfile = os.path.join(rpath, grille, grille + ".DAT")
                if "." not in grille and os.path.isfile(gfile):
                    yield gfile


def measure(path, rng):
    with open(path, "rb") as f:
        lines = f.read().decode("cp1252", "replace").splitlines()
    while len(lines) < 6:
        lines.append("")
    try:
        design = float(lines[3])
    except ValueError:
        design = 0.0
    flow = design * rng.uniform(0.8, 1.2) if design else rng.uniform(-50, 50)
    lines[4] = "%+.1f" % flow
    lines[5] = "%+.1f" % rng.uniform(18, 24)
    with open(path, "r+b") as f:  # an ordinary write: the file is truncated and written in place
        f.truncate(0)
        f.write(("\r\n".join(lines) + "\r\n").encode("cp1252", "replace"))
    return lines[4]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("vorndata")
    parser.add_argument("project")
    parser.add_argument("--count", type=int, default=5)
    parser.add_argument("--every", type=float, default=3.0)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    files = list(grille_files(os.path.join(args.vorndata, args.project)))
    if not files:
        sys.exit("no grille files below %s/%s" % (args.vorndata, args.project))
    for i in range(args.count):
        path = rng.choice(files)
        print("%s %s" % (measure(path, rng), os.path.relpath(path, args.vorndata)), flush=True)
        if i + 1 < args.count:
            time.sleep(args.every)


if __name__ == "__main__":
    main()
