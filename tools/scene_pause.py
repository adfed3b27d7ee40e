"""In-day controls of the gameplay scene that are not the HUD's own: the wanted stars, and the
first-day tutorial with its looping hand.

`add_to_gameplay(objects)` puts them into the scene's object list made by make_scenes.py: the
stars into the HUD canvas before the dialogs, the tutorial just under the loading panel, the
tutorial's switch after the objective dialog's OK, and the stars into the day's driver.
"""
from scene_ui import tr, _object, back_key, bleed_fill, button, centred, image, rect, shrink_to_fit, text

STARS = 3
STAR_GOLD = "#ffd54f"
INK = "#3a2f25"
WHITE = "#ffffffff"
# The move stick of player_UI, which the tutorial shows again while the real one is hidden.
STICK_ANCHOR = (0.15, 0.2)


def police_stars():
    """Three dim stars under the cash; each lit star is a child shown when a policeman is alerted."""
    slots = []
    for i in range(STARS):
        x = -80 + i * 80
        slots.append(image("StarSlot%d" % (i + 1), centred((x, 0), (58, 58)), sprite="star",
                                     colour="#ffffff40", preserve=True, children=[
                                         image("Lit", centred((0, 0), (58, 58)), sprite="star", colour=STAR_GOLD,
                                               preserve=True, oid="policeStar%d" % (i + 1), active=False)]))
    return image("WantedStars", rect((1, 1), (1, 1), pos=(-140, -162), size=(240, 72), pivot=(1, 1)), sprite="bar",
                 colour="#0b0f1499", children=slots)


def tutorial_panel():
    stick = rect(STICK_ANCHOR, STICK_ANCHOR, size=(280, 280))
    hand = image("Hand", centred((40, -60), (130, 130)), sprite="hand", colour="#f6d7b0", preserve=True, oid="tutorialHand")
    hand["components"].append({"type": "HandAnimation", "fields": {"target": "tutorialHandTarget"}})
    picture = _object("StickPicture", stick, [], children=[
        image("Base", centred((0, 0), (280, 280)), sprite="stick_base", colour=WHITE),
        image("Knob", centred((0, 0), (120, 120)), sprite="stick_knob", colour="#ffffffcc"),
        _object("HandTarget", centred((40, 80), (10, 10)), [], oid="tutorialHandTarget"),
        hand])
    # Centred: a portrait screen is only 1080 wide.
    card = shrink_to_fit(image("Card", rect((0.5, 0.5), (0.5, 0.5), pos=(0, 80), size=(980, 420)), sprite="panel_wide",
                 colour="#f4ecdcff", children=[
                     text("Title", rect((0, 1), (1, 1), pos=(0, -64), size=(0, 90)), tr("tutorial.title"), 56, INK),
                     text("Walk", centred((0, 40), (880, 70)), tr("tutorial.walk"), 38, INK),
                     text("Goal", centred((0, -30), (880, 70)), tr("tutorial.goal"), 38, INK, oid="tutorialGoal"),
                     button("FinishButton", centred((0, -140), (360, 110)), tr("common.got_it"), [
                         {"target": "tutorial", "component": "TutorialPanel", "op": "Close"},
                         {"target": "gamePlay", "component": "GamePlayScript", "op": "FinishTotorial"},
                         {"target": "sound", "component": "SoundMangerScript", "op": "PlayAudioClip",
                          "arg": "buttonClick"}], "#4caf50", oid="tutorialFinish")]))
    # The dialog on top while it is up: the back key finishes it as its button does.
    return back_key(_object("TutorialPanel", rect((0, 0), (1, 1)), [], oid="tutorialPanel", active=False, children=[
        image("Backdrop", bleed_fill(), colour="#0b0f1488", raycast=True), picture, card]), "tutorialFinish")


def _find(objects, oid):
    for o in objects:
        if o.get("id") == oid:
            return o
        found = _find(o.get("children", []), oid)
        if found:
            return found
    return None


def add_to_gameplay(objects):
    hud = next(o for o in objects if o.get("name") == "HUD")
    children = hud["children"]
    first_dialog = children.index(_find(children, "garbageCollectorUi"))
    children.insert(first_dialog, police_stars())
    children.insert(children.index(_find(children, "loadingPanel")), tutorial_panel())
    objects.append({"name": "Tutorial", "id": "tutorial", "components": [
        {"type": "TutorialPanel", "fields": {"panel": "tutorialPanel", "goal": "tutorialGoal",
                                             "coinDayGoal": "tutorial.goal", "itemDayGoal": "tutorial.goal_items"}}]})
    ok = _find(children, "okButton")
    clicks = next(c for c in ok["components"] if c["type"] == "Button")["fields"]["onClick"]
    at = next(i for i, b in enumerate(clicks) if b["op"] == "OkButton_OnClick") + 1
    clicks.insert(at, {"target": "tutorial", "component": "TutorialPanel", "op": "ShowIfFirstTime"})
    _find(children, "gameSlider")["components"].append({"type": "GameSliderScript"})
    driver = _find(objects, "gamePlay")
    driver["components"][0]["fields"]["policeStars"] = ["policeStar%d" % (i + 1) for i in range(STARS)]
