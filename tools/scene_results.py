"""The gameplay scene's results extras: the rating prompt over the won results panel, and the
listener of the rewarded-video SDK that makes the low-needs revive offer possible."""
from scene_ui import tr, button, centred, dialog_panel, text

INK = "#3a2f25"

# The prompt comes a second after the won panel opens, from the third won day on, until the
# player has answered it once.
RATE_FROM_DAY = 3
RATE_DELAY = 1.0


def rating_prompt():
    return dialog_panel("RateUsDialog", "rateUsDialog", (960, 560), [
        text("Question", centred((0, 40), (840, 200)), tr("rate.question"), 40, INK),
        button("RateYesButton", centred((-200, -170), (340, 118)), tr("rate.yes"),
               [{"target": "gameOver", "component": "GameOverScript", "op": "RateUs_Yes"}], "#4caf50",
               oid="rateYesButton"),
        button("RateNoButton", centred((200, -170), (340, 118)), tr("rate.no"),
               [{"target": "gameOver", "component": "GameOverScript", "op": "RateUs_No"}], "#6b7a8f",
               oid="rateNoButton")], title=tr("rate.title"))


def find(objects, oid):
    for o in objects:
        if o.get("id") == oid:
            return o
        found = find(o.get("children", []), oid)
        if found:
            return found
    return None


def wire_results(hud):
    """Puts the rating prompt over the results panel (under the loading panel, which stays last)
    and the component that decides when it shows onto the results panel."""
    find(hud, "resultsPanel")["components"].append({"type": "RateUsPrompt", "fields": {
        "rateUs_UI": "rateUsDialog", "fromDay": RATE_FROM_DAY, "delay": RATE_DELAY}})
    return hud[:-1] + [rating_prompt()] + hud[-1:]


def ads_listener():
    return {"name": "RewardedVideoEvents", "components": [{"type": "RewardedVideoEvents"}]}
