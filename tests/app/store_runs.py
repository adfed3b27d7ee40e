"""What the app tests that run the game over a prepared preference store share: the emulator a
cross build starts the game through, a fresh folder with the store in the layout the game
writes, and the failure report."""
import os
import shlex
import shutil

# A returning player: past the consent screen and the first-run values, day 4 open.
RETURNING_PLAYER = [("initialvalue", 1), ("cash", 1200), ("unlocklevel", 4), ("playerfirsttime", 1),
                    ("Agree to the privacy policy", "Agreed")]


def launcher():
    """The emulator a cross build starts the game through (GAME_LAUNCHER, words), or nothing."""
    return shlex.split(os.environ.get("GAME_LAUNCHER", ""))


def fresh_store_path(work):
    """Empties WORK and returns the path of the store the game keeps there under --prefs."""
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    return os.path.join(work, "preferences.sqlite3")


def seed(db, values):
    """Writes the values into an open database, in the game's table (no commit)."""
    db.execute("CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
    for key, value in values:
        db.execute("INSERT INTO preferences VALUES(?, ?)", (key, value))


def report(failures, output):
    """The exit status of a test: 0 when nothing failed, else 1 after printing what and the output."""
    if failures:
        print("\n".join(failures) + "\n" + output)
        return 1
    return 0
