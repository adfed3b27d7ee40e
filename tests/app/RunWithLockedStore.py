#!/usr/bin/env python3
"""Runs the game on a preference store another process holds the write lock of, the whole run,
and checks that a won day is not called saved: exit 1, a line naming the failed save, and the
store on disk as it was before the day.

usage: RunWithLockedStore.py GAME WORK_DIR EXPECT_REGEX -- GAME_ARGS...
"""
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
    # A returning player's store, in the layout the game writes.
    db = sqlite3.connect(store, isolation_level=None)
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
    for key, value in [("initialvalue", 1), ("cash", 10), ("unlocklevel", 1), ("playerfirsttime", 1),
                       ("Agree to the privacy policy", "Agreed")]:
        db.execute("INSERT INTO preferences VALUES(?, ?)", (key, value))
    db.execute("BEGIN IMMEDIATE")  # held until the game has ended
    try:
        run = subprocess.run(launcher() + [game] + args + ["--prefs", work], capture_output=True, text=True, timeout=600)
    finally:
        db.execute("ROLLBACK")
    output = run.stdout + run.stderr
    flat = output.replace("\n", " ")
    failures = []
    if run.returncode != 1:
        failures.append("exit %d, expected 1" % run.returncode)
    if not re.search(expect, flat):
        failures.append("output does not match %r" % expect)
    if "another row available" in output:
        failures.append("an error line carries a message of another call")
    cash = db.execute("SELECT value FROM preferences WHERE key = 'cash'").fetchone()
    if cash != (10,):
        failures.append("the store on disk changed under the lock: cash %r" % (cash,))
    db.close()
    if failures:
        print("\n".join(failures) + "\n" + output)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
