"""The gameplay scene's results extras: the lines that tell what a day came to (what ended a lost
day and how far it got; what a won day paid and opened, with a burst of coins), the rating prompt
under the won results panel, and the listener of the rewarded-video SDK that makes the low-needs
revive offer possible."""
import math

from scene_ui import _object, button, centred, image, rect, shrink_to_fit, text, tr

INK = "#3a2f25"
WIN = "#2e7d32"
LOSS = "#c62828"
WARNING_RED = "#c0392b"

# The prompt comes once the won panel has been seen (the coins have flown), from the third won
# day on, until the player has answered it once.
RATE_FROM_DAY = 3
RATE_DELAY = 1.6

BURST_PIECES = 12


def rating_prompt():
    """A strip along the bottom edge, below the results panel: the panel and its buttons stay in
    sight and in reach while the player is asked."""
    strip = shrink_to_fit(image("Panel", rect((0.5, 0), (0.5, 0), pos=(0, 14), size=(1040, 150), pivot=(0.5, 0)),
                  sprite="panel_wide", colour="#f4ecdcff", raycast=True, children=[
        text("Question", rect((0, 0), (0, 1), pos=(30, 0), size=(470, 0), pivot=(0, 0.5)),
             tr("rate.question"), 38, INK, "MiddleLeft"),
        button("RateYesButton", centred((130, 0), (240, 100)), tr("rate.yes"),
               [{"target": "gameOver", "component": "GameOverScript", "op": "RateUs_Yes"}], "#4caf50",
               oid="rateYesButton", label_size=40),
        button("RateNoButton", centred((385, 0), (240, 100)), tr("rate.no"),
               [{"target": "gameOver", "component": "GameOverScript", "op": "RateUs_No"}], "#6b7a8f",
               oid="rateNoButton", label_size=40)]), margin=14)
    return _object("RateUsDialog", rect((0, 0), (1, 1)), [], "rateUsDialog", active=False, children=[strip])


def win_burst():
    """Coins and stars that fly out from behind the title; WinBurst moves them from the centre to
    these places as the won panel opens."""
    pieces = []
    for i in range(BURST_PIECES):
        angle = 2 * math.pi * (i + 0.5) / BURST_PIECES
        x, y = round(440 * math.cos(angle)), round(150 * math.sin(angle))
        size = 64 if i % 2 == 0 else 52
        pieces.append(image("Piece%d" % (i + 1), centred((x, y), (size, size)),
                            sprite="coin" if i % 2 == 0 else "star", colour="#ffd54fff" if i % 2 else "#ffffffff",
                            preserve=True))
    burst = _object("WinBurst", centred((0, 240), (10, 10)), [{"type": "WinBurst", "fields": {"duration": 0.9}}],
                    oid="winBurst", active=False, children=pieces)
    return burst


def day_report_lines():
    """Under the title, one line of what the day came to; under the cash, one of where it leaves
    the player. A won and a lost panel each show their own pair."""
    upper = centred((0, 128), (960, 70))
    lower = centred((0, -64), (960, 60))
    return [
        text("DayEarnings", upper, "", 50, WIN, oid="dayEarnings", active=False),
        text("FailReason", upper, "", 50, LOSS, oid="failReason", active=False),
        text("UnlockedDay", lower, "", 40, INK, oid="unlockedDay", active=False),
        text("DayProgress", lower, "", 40, INK, oid="dayProgress", active=False),
    ]


def find(objects, oid):
    for o in objects:
        if o.get("id") == oid:
            return o
        found = find(o.get("children", []), oid)
        if found:
            return found
    return None


def save_failed_line():
    """A line of its own at the foot of the results panel, below the buttons, hidden until a won
    day could not be saved."""
    return text("SaveFailedLine", centred((0, -298), (980, 60)), tr("results.save_failed"), 34, WARNING_RED,
                oid="saveFailedLine", active=False)


def wire_results(hud):
    """Puts the rating prompt over the results panel (under the loading panel, which stays last)
    and the component that decides when it shows onto the results panel; the save-failed line
    goes last into the panel."""
    results = find(hud, "resultsPanel")
    results["components"].append({"type": "RateUsPrompt", "fields": {
        "rateUs_UI": "rateUsDialog", "fromDay": RATE_FROM_DAY, "delay": RATE_DELAY}})
    results["components"].append({"type": "DayReport", "id": "dayReport", "fields": {
        "failReason": "failReason", "dayProgress": "dayProgress", "dayEarnings": "dayEarnings",
        "unlockedDay": "unlockedDay", "winBurst": "winBurst"}})
    panel = next(c for c in results["children"] if c["name"] == "Panel")
    # The burst first, under the panel's texts; the lines after the title.
    panel["children"] = [win_burst()] + panel["children"][:1] + day_report_lines() + panel["children"][1:]
    panel["children"].append(save_failed_line())
    return hud[:-1] + [rating_prompt()] + hud[-1:]


def ads_listener():
    return {"name": "RewardedVideoEvents", "components": [{"type": "RewardedVideoEvents"}]}
