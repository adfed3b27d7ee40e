#!/usr/bin/env python3
"""Runs the game on a returning player's store whose cash is text, not a number: the game says so
in an error line and in the host's toast, keeps a copy of the file as it was beside it, reads
the good keys, and plays on.

usage: RunWithDamagedStore.py GAME WORK_DIR EXPECT_REGEX -- GAME_ARGS...
"""
import glob
import os
import re
import sqlite3
import subprocess
import sys

from store_runs import RETURNING_PLAYER, fresh_store_path, launcher, report, seed


def main():
    game, work, expect = sys.argv[1:4]
    args = sys.argv[sys.argv.index("--") + 1:]
    store = fresh_store_path(work)
    db = sqlite3.connect(store)
    seed(db, [(key, "1200" if key == "cash" else value) for key, value in RETURNING_PLAYER])
    db.commit()
    db.close()
    run = subprocess.run(launcher() + [game] + args + ["--prefs", work], capture_output=True, text=True, timeout=300)
    output = run.stdout + run.stderr
    failures = []
    if run.returncode != 0:
        failures.append("exit %d, expected 0" % run.returncode)
    if not re.search(expect, output.replace("\n", " ")):
        failures.append("output does not match %r" % expect)
    copies = glob.glob(store + ".damaged-*")
    if len(copies) != 1:
        failures.append("expected one copy of the damaged file, found %r" % copies)
    else:
        kept = sqlite3.connect(copies[0]).execute("SELECT value FROM preferences WHERE key = 'cash'").fetchone()
        if kept != ("1200",):
            failures.append("the copy does not keep the damaged value: %r" % (kept,))
    if not os.path.exists(store):
        failures.append("the store itself is gone")
    return report(failures, output)


if __name__ == "__main__":
    sys.exit(main())
