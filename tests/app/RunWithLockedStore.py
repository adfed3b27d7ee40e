#!/usr/bin/env python3
"""Runs the game on a preference store another process holds the write lock of, the whole run,
and checks that a won day is not called saved: exit 1, a line naming the failed save, and the
store on disk as it was before the day.

usage: RunWithLockedStore.py GAME WORK_DIR EXPECT_REGEX -- GAME_ARGS...
"""
import re
import sqlite3
import subprocess
import sys

from store_runs import RETURNING_PLAYER, fresh_store_path, launcher, report, seed

# A returning player on day 1 with the first-run cash, so the day played is one he has.
DAY_ONE = {"cash": 10, "unlocklevel": 1}


def main():
    game, work, expect = sys.argv[1:4]
    args = sys.argv[sys.argv.index("--") + 1:]
    store = fresh_store_path(work)
    db = sqlite3.connect(store, isolation_level=None)
    db.execute("PRAGMA journal_mode=WAL")
    seed(db, [(key, DAY_ONE.get(key, value)) for key, value in RETURNING_PLAYER])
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
    return report(failures, output)


if __name__ == "__main__":
    sys.exit(main())
