#!/usr/bin/env python3
"""A phone may end an app in the background without a word. The game is sent to the background
(--background) and killed (SIGKILL) as soon as it says it is there: every preference change made
before it is in the store on disk. First in the menu, after a settings change; then in a running
day, which says it paused before the store was saved.

usage: RunKilledInBackground.py GAME WORK_DIR
"""
import signal
import sqlite3
import subprocess
import sys
import time

from store_runs import RETURNING_PLAYER, fresh_store_path, launcher, seed

SAVED = "background: preferences saved"
PAUSED = "background: the day is paused"


def seed_returning_player(store):
    db = sqlite3.connect(store)
    seed(db, RETURNING_PLAYER)
    db.commit()
    db.close()


def run_until_saved(game, work, args):
    """Runs the game until it has saved for the background, kills it; the lines it wrote."""
    proc = subprocess.Popen(launcher() + [game] + args + ["--prefs", work], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True)
    lines = []
    deadline = time.monotonic() + 240
    killed = False
    for line in proc.stdout:
        lines.append(line.rstrip("\n"))
        if SAVED in line:
            proc.send_signal(signal.SIGKILL)
            killed = True
            break
        if time.monotonic() > deadline:
            break
    if not killed:
        proc.kill()
    proc.wait()
    return killed, lines


def stored(store):
    db = sqlite3.connect(store)
    values = dict(db.execute("SELECT key, value FROM preferences").fetchall())
    db.close()
    return values


def main():
    game, work = sys.argv[1:3]
    store = fresh_store_path(work)
    seed_returning_player(store)
    failures = []

    killed, lines = run_until_saved(game, work, [
        "--headless", "--scene", "MainMenu", "--click", "SettingsButton@1", "--click", "SoundCuesRowToggle@2",
        "--click", "EnglishButton@2.5", "--background", "3"])
    if not killed:
        failures.append("the menu run never said %r:\n%s" % (SAVED, "\n".join(lines[-30:])))
    values = stored(store)
    for key, want in [("soundcues", 1), ("language", "en"), ("cash", 1200)]:
        if values.get(key) != want:
            failures.append("after the menu run %s is %r, expected %r" % (key, values.get(key), want))

    killed, lines = run_until_saved(game, work, ["--headless", "--day", "2", "--click", "OkButton@5", "--background", "7"])
    if not killed:
        failures.append("the day run never said %r:\n%s" % (SAVED, "\n".join(lines[-30:])))
    elif not any(PAUSED in line for line in lines):
        failures.append("the day did not pause before the save:\n%s" % "\n".join(lines[-30:]))
    values = stored(store)
    if values.get("language") != "en" or values.get("soundcues") != 1:
        failures.append("the day run lost the settings: %r" % values)

    if failures:
        print("\n".join(failures))
        return 1
    print("killed in the background twice; the store kept every change")
    return 0


if __name__ == "__main__":
    sys.exit(main())
