"""The gameplay HUD and its dialogs, on the 1920x1080 reference canvas.

Order matters: later siblings draw over earlier ones, so the dialogs come after the HUD and the
loading panel comes last.
"""
from scene_loading import loading_panel
from scene_ui import (tr, _object, back_key, bleed_fill, button, centred, dialog_panel, fill_parent, image, rect,
                      shrink_to_fit, text)

WHITE = "#ffffffff"
GOLD = "#ffd54f"
INK = "#3a2f25"
GREEN = "#4caf50"
ORANGE = "#e0a33a"
RED = "#d9534f"
SLATE = "#6b7a8f"
CHIP = "#0b0f1499"   # dark translucent backing that keeps white text readable over the city


def top_left(pos, size):
    return rect((0, 1), (0, 1), pos=pos, size=size, pivot=(0, 1))


def top_right(pos, size):
    return rect((1, 1), (1, 1), pos=pos, size=size, pivot=(1, 1))


def click(target, component, op):
    return [{"target": target, "component": component, "op": op},
            {"target": "sound", "component": "SoundMangerScript", "op": "PlayAudioClip", "arg": "buttonClick"}]


def objective_bars(days):
    bars = []
    for day in range(1, days + 1):
        coin_day = day % 2 == 1
        bars.append(image("ObjectiveBar%d" % day, top_left((30, -104), (340, 76)), sprite="bar", colour=CHIP,
                          oid="objectiveBar%d" % day, active=False, children=[
            image("Icon", rect((0, 0.5), (0, 0.5), pos=(44, 0), size=(56, 56)),
                  sprite="coin" if coin_day else "bin", preserve=True),
            text("Label", rect((0, 0), (0, 1), pos=(90, 0), size=(95, 0), pivot=(0, 0.5)),
                 tr("hud.coins") if coin_day else tr("hud.items"), 34, WHITE, "MiddleLeft")]))
    # One counter for each kind of day: the day fills in its own, the other stays empty. It takes
    # the bar's right part, beside the label: "100/100" fits.
    counter = top_left((215, -104), (150, 76))
    bars.append(text("CoinCounter", counter, "", 40, GOLD, "MiddleRight", oid="coinCounter"))
    bars.append(text("ItemCounter", counter, "", 40, "#a5d6a7", "MiddleRight", oid="itemCounter"))
    return bars


def pointer():
    return _object("ObjectivePointer", rect((0.5, 1), (0.5, 1), pos=(0, -200), size=(160, 120)), [
        {"type": "IntelligentDistanceCalculator", "fields": {
            "playerCamera": "camera", "arrow2D_Object": "arrow", "arrowImage": "arrow", "destinatonImage": "marker",
            "distanceWithArrow_Text": "arrowDistance", "distanceOnDestination_Text": "markerDistance"}}],
        oid="pointer", active=False, children=[
            image("Arrow", centred((0, 10), (84, 84)), sprite="arrow", colour=GOLD, oid="arrow", preserve=True),
            text("ArrowDistance", centred((0, -62), (220, 48)), "", 34, WHITE, oid="arrowDistance"),
            image("Marker", centred((0, 0), (60, 72)), sprite="marker", colour=GOLD, oid="marker", active=False,
                  preserve=True, children=[
                      text("MarkerDistance", centred((0, 62), (220, 48)), "", 34, WHITE, oid="markerDistance")]),
        ])


# The big action buttons share one slot at the bottom right (a day offers one kind at a time).
ACTION_SLOT = rect((1, 0), (1, 0), pos=(-170, 190), size=(220, 220))


def action_button(name, label, on_click, colour, oid, icon):
    """A round action button with its icon above its label."""
    b = button(name, ACTION_SLOT, "", on_click, colour, oid=oid, active=False, sprite="round_button")
    b["children"] = [image("Icon", centred((0, 26), (104, 104)), sprite=icon, preserve=True),
                     text("Label", centred((0, -58), (200, 52)), label, 40, WHITE)]
    return b


def penny_button():
    # Outside player_UI: the walking controls go while he sits begging, this button is used then.
    return action_button("PennyButton", tr("hud.beg"), click("player", "TpsPlayerController", "GetPennyFromCivilian"), ORANGE,
                         "pennyButton", "beg")


def player_ui():
    stick = image("MoveStick", rect((0.15, 0.2), (0.15, 0.2), size=(280, 280)), sprite="stick_base", colour=WHITE,
                  oid="moveStick", children=[
                      image("Knob", centred((0, 0), (120, 120)), sprite="stick_knob", colour="#ffffffcc", oid="stickKnob")])
    stick["components"].append({"type": "VirtualJoystick", "fields": {"knob": "stickKnob", "radius": 120}})
    actions = [
        action_button("GarbageOpenButton", tr("hud.rummage"), click("player", "TpsPlayerController", "GarbageOpenButton_OnClick"),
                      GREEN, "garbageOpenButton", "rummage"),
        button("ActionButton", rect((1, 0), (1, 0), pos=(-420, 130), size=(150, 150)), tr("hud.action"), [], SLATE,
               oid="actionButton", active=False, sprite="round_button", label_size=34),
    ]
    objective = button("ObjectiveButton", top_left((290, -20), (72, 72)), "", click("gamePlay", "GamePlayScript",
                       "Objective_Button_OnClick"), "#ffffffd0", oid="objectiveButton", icon="question",
                       sprite="round_button")
    objective["children"][0]["components"][1]["fields"]["color"] = INK
    return _object("player_UI", fill_parent(), [], oid="playerUi", active=True,
                   children=[objective, stick] + actions)


def needs_bars():
    """Hunger and thirst, beside player_UI rather than in it: they keep draining while he sits, and
    sitting hides player_UI."""
    needs = []
    for i, (name, icon, colour) in enumerate([("Hunger", "hunger", "#f39c12"), ("Thirst", "thirst", "#3498db")]):
        y = -198 - i * 56
        needs.append(image(name + "Icon", top_left((30, y), (44, 44)), sprite=icon, colour=colour, preserve=True))
        needs.append(image(name + "Back", top_left((84, y - 6), (300, 32)), sprite="bar", colour=CHIP))
        needs.append(image(name + "Fill", top_left((88, y - 10), (292, 24)), sprite="bar", colour=colour, fill=1.0,
                           oid=name.lower() + "Fill"))
    return _object("Needs", fill_parent(), [], children=needs)


# The top row has to fit the narrowest portrait screen too: a 20:9 phone held upright is about
# 966 units wide. The left group ends at 370 and the right group starts 380 from the right edge
# (clock and cash, then the pause and map buttons), so the countdown in the middle is 180 wide:
# 393..573 there, at least 13 clear of either group. The clock is 58 high, so it stays 10 clear of
# the cash under it.
def top_bar():
    clock = image("Clock", top_right((-140, -20), (240, 58)), sprite="bar", colour=CHIP, children=[
        image("Icon", rect((0, 0.5), (0, 0.5), pos=(36, 0), size=(40, 40)), sprite="clock", preserve=True),
        text("Time", rect((0, 0), (1, 1), pos=(-22, 0), size=(-60, 0), pivot=(1, 0.5)), "", 38, WHITE, "MiddleRight",
             oid="clockText")])
    clock["children"][1]["components"][0]["fields"]["anchorMin"] = [0, 0]
    cash = image("Cash", top_right((-140, -88), (240, 64)), sprite="bar", colour=CHIP, children=[
        image("Icon", rect((0, 0.5), (0, 0.5), pos=(38, 0), size=(48, 48)), sprite="coin", preserve=True),
        text("Amount", rect((0, 0), (1, 1), pos=(-22, 0), size=(-60, 0), pivot=(1, 0.5)), "$0", 44, GOLD, "MiddleRight",
             oid="cashText")])
    pause = button("PauseButton", top_right((-24, -20), (96, 96)), "", click("gamePlay", "GamePlayScript", "PauseButton_OnClick"),
                   "#0b0f14aa", oid="pauseButton", active=False, icon="pause", sprite="round_button")
    pause["children"].append(text("PauseHint", centred((0, -70), (96, 36)), tr("hud.pause"), 28, WHITE, oid="pauseHint"))
    return [clock, cash, pause]


def countdown():
    timer = text("Timer", fill_parent(), "", 76, WHITE, oid="timerText", cid="timerLabel")
    timer["components"].append({"type": "Countdown", "fields": {"text": "timerLabel", "gameOverScript": "gameOver"}})
    return image("Countdown", rect((0.5, 1), (0.5, 1), pos=(0, -18), size=(180, 100), pivot=(0.5, 1)), sprite="bar",
                 colour=CHIP, children=[timer])


def hud_messages():
    # Under the pointer, clear of the side columns and of the controls at the bottom.
    panel = image("MessagePanel", rect((0.5, 1), (0.5, 1), pos=(0, -372), size=(900, 84)), sprite="bar", colour=CHIP,
                  oid="hudPanel", active=False, children=[
                      text("MessageText", fill_parent(), "", 38, WHITE, oid="hudText")])
    return _object("HudMessages", fill_parent(), [{"type": "HudMessages", "fields": {
        "text": "hudText", "panel": "hudPanel", "defaultTime": 3}}], oid="hudMessages", children=[panel])


def sound_cues():
    """Captions of the sounds that carry news, under the HUD messages in the middle of the screen,
    where the player looks; SoundCues shows them only with 声音提示 on."""
    panel = image("SoundCuePanel", rect((0.5, 1), (0.5, 1), pos=(0, -480), size=(760, 72)), sprite="bar",
                  colour="#0b0f14cc", oid="soundCuePanel", active=False, children=[
                      image("Icon", rect((0, 0.5), (0, 0.5), pos=(44, 0), size=(52, 52)), sprite="caption",
                            colour="#ffe082", preserve=True),
                      text("Caption", rect((0, 0), (1, 1), pos=(36, 0), size=(-104, 0)), "", 34, "#ffe082",
                           cid="soundCueCaption")])
    return _object("SoundCues", fill_parent(), [{"type": "SoundCues", "fields": {
        "panel": "soundCuePanel", "caption": "soundCueCaption", "showSeconds": 2.5}}], oid="soundCues",
        children=[panel])


def dialogs():
    objective = dialog_panel("ObjectiveDialog", "objectiveDialog", (1000, 600), [
        text("Objective", centred((0, 20), (880, 260)), "", 42, INK, oid="objectiveText"),
        button("OkButton", centred((0, -200), (380, 118)), tr("common.ok"), click("gamePlay", "GamePlayScript", "OkButton_OnClick"),
               GREEN, oid="okButton")], title=tr("hud.objective_title"))
    # The title stands well clear of the panel's top edge, the buttons clear of the title.
    pause = dialog_panel("PauseDialog", "pauseDialog", (760, 780), [
        button("ResumeButton", centred((0, 70), (420, 118)), tr("pause.resume"), click("gamePlay", "GamePlayScript", "ResumeButton_OnClick"),
               GREEN, oid="resumeButton"),
        button("RestartButton", centred((0, -75), (420, 118)), tr("common.restart"),
               click("gamePlay", "GamePlayScript", "RestartButton_OnClick"), ORANGE),
        button("MainMenuButton", centred((0, -220), (420, 118)), tr("common.main_menu"),
               click("gamePlay", "GamePlayScript", "MainMenuButton_OnClick"), SLATE)], title=tr("pause.title"), title_top=110)
    revive = dialog_panel("ReviveDialog", "reviveDialog", (1000, 560), [
        text("Question", centred((0, 30), (860, 180)), tr("revive.question"), 42, INK),
        button("YesButton", centred((-200, -180), (340, 118)), tr("common.ok"), click("gameOver", "GameOverScript", "RV_Yes"),
               GREEN, oid="reviveYes", icon=None),
        button("NoButton", centred((200, -180), (340, 118)), tr("revive.no"), click("gameOver", "GameOverScript", "RV_No"),
               RED, oid="reviveNo")], title=tr("revive.title"))
    results = dialog_panel("ResultsPanel", "resultsPanel", (1040, 680), [
        text("Title", rect((0, 1), (1, 1), pos=(0, -100), size=(0, 140)), "", 88, INK, oid="resultsTitle"),
        # The total after the day, named, so the figure is not taken for the day's pay.
        image("CashRow", centred((0, 30), (600, 100)), sprite="bar", colour="#3a2f2522", children=[
            image("Coin", rect((0, 0.5), (0, 0.5), pos=(60, 0), size=(76, 76)), sprite="coin", preserve=True),
            text("TotalLabel", rect((0, 0), (0, 1), pos=(110, 0), size=(200, 0), pivot=(0, 0.5)), tr("results.total"), 40, INK,
                 "MiddleLeft"),
            text("Cash", rect((0, 0), (1, 1), pos=(-30, 0), size=(-340, 0), pivot=(1, 0.5)), "", 60, INK,
                 "MiddleRight", oid="resultsCash")]),
        # One row that closes up: on a lost day the next-day button goes and the other two meet
        # in the middle.
        _object("Buttons", centred((0, -200), (960, 118)), [{"type": "RowLayout", "fields": {"spacing": 30}}], children=[
            button("MainMenuButton", centred((-320, 0), (300, 118)), tr("common.main_menu"),
                   click("gameOver", "GameOverScript", "MainMenuButton_OnClick"), SLATE, oid="resultsMenu"),
            button("NextButton", centred((0, 0), (300, 118)), tr("results.next"),
                   click("gameOver", "GameOverScript", "NextButton_OnClick"), GREEN, oid="nextButton"),
            button("RestartButton", centred((320, 0), (300, 118)), tr("common.restart"),
                   click("gameOver", "GameOverScript", "RestartButton_OnClick"), ORANGE, oid="resultsRestart")])],
        # A little above the middle: on a 20:9 phone on its side (966 units tall) the rating
        # prompt's strip along the bottom edge (164 units) still keeps clear of it.
        pos=(0, 30))
    return garbage_ui() + [objective, pause, revive, results, loading_panel()]


def hud(days):
    return (objective_bars(days) + [_object("DayCaption", top_left((30, -20), (250, 72)), [], children=[
        text("Day", fill_parent(), "", 54, WHITE, "MiddleLeft", oid="dayText")])]
        + [needs_bars(), player_ui(), penny_button(), countdown(), pointer()] + top_bar() + [hud_messages(), sound_cues()] + dialogs())


SLIDER_WIDTH = 1000     # the bar, in canvas units; the arrow sweeps to 30 short of either end
GREEN_WIDTH = 150


GREEN_ZONE = "#4caf50"
RED_ZONE = "#d9534f"
# The colour-safe palette: blue and orange differ in lightness as well as in hue.
SAFE_GREEN_ZONE = "#0072b2"
SAFE_RED_ZONE = "#e69f00"


def zone(name, x, width, colour, tag, cid, mark):
    """A zone of the bar with its mark (a tick or a cross) in the middle, so it reads without colour."""
    mark_image = image("Mark", centred((0, 0), (56, 56)), sprite=mark, colour="#ffffffe6", preserve=True)
    z = image(name, centred((x, 0), (width, 70)), sprite=None, colour=colour, cid=cid, children=[mark_image])
    z["tag"] = tag
    # The zone's rect, centred on its pivot, in canvas units: the arrow's collider meets it there.
    z["components"].append({"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [width, 70]}})
    return z


def slider_ui():
    """The timing game: an arrow sweeps a bar of red and green; stopping it over green finds the
    container's item."""
    red = (SLIDER_WIDTH - GREEN_WIDTH) / 2
    bar = image("Bar", centred((0, 40), (SLIDER_WIDTH + 16, 86)), sprite="bar", colour="#1b1f26", children=[
        zone("RedLeft", -(GREEN_WIDTH + red) / 2, red, RED_ZONE, "redstop", "redLeftZone", "zone_cross"),
        zone("Green", 0, GREEN_WIDTH, GREEN_ZONE, "greenstop", "greenZone", "zone_tick"),
        zone("RedRight", (GREEN_WIDTH + red) / 2, red, RED_ZONE, "redstop", "redRightZone", "zone_cross")])
    arrow = image("SliderArrow", centred((0, -30), (64, 64)), sprite="arrow", colour=GOLD, oid="sliderArrow",
                  preserve=True)
    arrow["components"] += [
        # Tall enough to reach up into the zones above it.
        {"type": "BoxCollider2D", "id": "arrowCollider", "fields": {"isTrigger": True, "size": [16, 150], "offset": [0, 40]}},
        {"type": "Animation", "id": "sliderAnimation", "fields": {"clip": "anim/SliderAnimation.json",
                                                                 "playOnStart": True}},
        {"type": "SliderArrow", "fields": {"_garabageItem_UI": "garbageItemsUi", "sliderAnimation": "sliderAnimation",
                                            "arrowCllider": "arrowCollider", "resultArrow": "resultLabel"}}]
    result = text("Result", centred((0, 150), (700, 80)), "", 56, WHITE, cid="resultLabel")
    result["components"][1]["enabled"] = False
    stop = button("StopButton", centred((0, -190), (380, 118)), tr("slider.stop"), click("sliderArrow", "SliderArrow", "StopTheSlider"),
                  RED, oid="stopButton")
    hint = tr("slider.hint")
    title = text("Title", centred((0, 250), (980, 80)), hint, 44, WHITE, cid="sliderHint")
    palette = {"type": "SliderPalette", "fields": {
        "greenZones": ["greenZone"], "redZones": ["redLeftZone", "redRightZone"], "hint": "sliderHint",
        "greenColour": GREEN_ZONE, "redColour": RED_ZONE, "safeGreenColour": SAFE_GREEN_ZONE,
        "safeRedColour": SAFE_RED_ZONE, "hintText": hint, "safeHintText": tr("slider.hint_safe")}}
    return _object("GameSlider_UI", fill_parent(), [palette], oid="gameSlider", active=False,
                   children=[image("Backdrop", bleed_fill(), colour="#0b0f14b0", raycast=True),
                             # A panel of its own, so the loot panel under it does not show through.
                             shrink_to_fit(image("Panel", centred((0, 0), (1060, 720)), sprite="panel_wide",
                                                 colour="#232a33ff", raycast=True,
                                                 children=[title, bar, arrow, result, stop]))])


def garbage_ui():
    """The loot screen that opens on a container: the hidden item (a question mark that opens the
    timing game), its hint, and the way back."""
    # White on a dark disc: a found item sets the image back to white, and the next container's
    # question mark has to read on the same backing.
    item = image("ItemImage", centred((0, 60), (170, 170)), sprite="question", colour=WHITE, raycast=True,
                 oid="itemImage", preserve=True)
    backing = image("ItemBacking", centred((0, 60), (240, 240)), sprite="round_button", colour="#5b4a3a")
    item["components"] += [
        {"type": "Button", "fields": {"onClick": click("garbageItemsUi", "GarbageItems_UI", "OpenSlidingDialog")}},
        {"type": "Animation", "id": "itemWaiting", "fields": {"clip": "anim/itemWaiting.json", "playOnStart": False}}]
    unlock = image("ItemUnlock", centred((0, 60), (300, 300)), sprite="ring", colour=GOLD, oid="itemUnlock", active=False)
    panel = shrink_to_fit(image("Panel", centred((0, 0), (1000, 680)), sprite="panel_wide", colour="#f4ecdcff", children=[
        text("Title", rect((0, 1), (1, 1), pos=(0, -70), size=(0, 100)), tr("loot.title"), 60, INK),
        unlock, backing, item,
        text("Hint", centred((0, -110), (880, 90)), "", 38, INK, oid="itemHint"),
        button("BackButton", centred((-220, -240), (360, 110)), tr("common.back"),
               click("garbageItemsUi", "GarbageItems_UI", "BackButton_OnClick"), SLATE, oid="lootBackButton"),
        button("InventoryButton", centred((220, -240), (360, 110)), tr("loot.inventory"),
               click("garbageItemsUi", "GarbageItems_UI", "InventoryButton_OnClick"), GREEN)]))
    collector = _object("Collector_UI", fill_parent(), [{"type": "GarbageItems_UI", "id": "garbageItemsUi", "fields": {
        "itemContainer_image": "itemImage", "item_text": "itemHint", "defaultItem_Image": "sprites/question.png",
        "itemContainer_Animation": "itemWaiting", "Collector_UI": "garbageCollectorUi", "gameSlider_UI": "gameSlider",
        "itemUnlockSprite": "itemUnlock"}}], oid="garbageCollectorUi", active=False,
        children=[image("Backdrop", bleed_fill(), colour="#0b0f14b0", raycast=True), panel])
    # The back key leaves as the back button does (not while the timing game covers it).
    return [back_key(collector, "lootBackButton"), slider_ui()]
