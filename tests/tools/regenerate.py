#!/usr/bin/env python3
"""Reruns one content generator into a scratch folder and compares what it writes, byte for byte,
with the committed assets. Fails on a file that differs, one the generator no longer writes, and
one it writes that is not committed.

    regenerate.py GENERATOR ASSETS SCRATCH PART...

PART is a folder or file under the assets that belongs to this generator (sprites, build.json...).
"""
import filecmp
import os
import shutil
import subprocess
import sys


def files_under(root, part):
    path = os.path.join(root, part)
    if os.path.isfile(path):
        return {part}
    found = set()
    for folder, _, names in os.walk(path):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return found


def main():
    generator, assets, scratch, parts = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    run = subprocess.run([sys.executable, generator, "--out", scratch], capture_output=True, text=True,
                         env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))
    if run.returncode != 0:
        print("%s failed (exit %d):\n%s%s" % (generator, run.returncode, run.stdout, run.stderr))
        return 1
    made, committed = set(), set()
    for part in parts:
        made |= files_under(scratch, part)
        committed |= files_under(assets, part)
    problems = []
    for rel in sorted(made - committed):
        problems.append("%s: written by the generator but not committed" % rel)
    for rel in sorted(committed - made):
        problems.append("%s: committed but no longer written by the generator" % rel)
    for rel in sorted(made & committed):
        if not filecmp.cmp(os.path.join(scratch, rel), os.path.join(assets, rel), shallow=False):
            problems.append("%s: differs from what the generator writes" % rel)
    name = os.path.basename(generator)
    if problems:
        print("\n".join(problems))
        print("%s: %d of %d files out of date; rerun `python3 tools/%s` and commit its output"
              % (name, len(problems), len(made | committed), name))
        return 1
    print("%s: all %d files match" % (name, len(made)))
    shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
