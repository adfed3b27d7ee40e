#!/usr/bin/env python3
"""Runs the game on a returning player's store whose cash is text, not a number: the game says so
in an error line and in the host's toast, keeps a copy of the file as it was beside it, reads
the good keys, and plays on.

usage: RunWithDamagedStore.py GAME WORK_DIR EXPECT_REGEX -- GAME_ARGS...
"""
import glob
import os
import re
import shlex
import shutil
import sqlite3
import subprocess
import sys


def launcher():
    """The emulator a cross build starts the game through (GAME_LAUNCHER, words), or nothing."""
    return shlex.split(os.environ.get("GAME_LAUNCHER", ""))


def main():
    game, work, expect = sys.argv[1:4]
    args = sys.argv[sys.argv.index("--") + 1:]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    store = os.path.join(work, "preferences.sqlite3")
    db = sqlite3.connect(store)
    db.execute("CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
    for key, value in [("initialvalue", 1), ("cash", "1200"), ("unlocklevel", 4), ("playerfirsttime", 1),
                       ("Agree to the privacy policy", "Agreed")]:
        db.execute("INSERT INTO preferences VALUES(?, ?)", (key, value))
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
    if failures:
        print("\n".join(failures) + "\n" + output)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
