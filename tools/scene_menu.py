"""The main-menu scene: the menu character on his bench in front of the city, the menu buttons,
the day-selection panel with its strip of ten days, the settings dialog, the exit dialog, the
lock dialog and the loading panel. Also the clips these panels play.

Canvas layout: 1920x1080 reference units matched halfway, so a portrait phone sees 1080x1920;
everything that must stay on screen fits inside 1080 units of width.
"""
from scene_loading import loading_panel
from scene_ui import (GAME_NAME, tr, language_buttons, _object, back_key, backdrop, button, centred, fill_parent, fitted,
                      image, rect, shrink_to_fit, text)

DAYS = 10
INK = "#3a2f25"
WHITE = "#ffffffff"
GOLD = "#ffd54f"
GREEN = "#4caf50"
ORANGE = "#e0a33a"
RED = "#d9534f"
SLATE = "#6b7a8f"
CHIP = "#0b0f1499"
COAT = "#7b5e3b"

# The day strip: three cards to a page, four pages of 970 units (the last holds day 10).
PAGE_WIDTH = 970
CARDS_PER_PAGE = 3
CARD_SIZE = (250, 320)
CARD_STEP = 320

# Clip names the menu's code plays.
BUTTONS_CLIP = "MM_Button_appearance"
PANEL_CLIP = "LevelSelection_Appearance"
LOCK_CLIP = "Locked Dialog Appearance"
EXIT_CLIP = "ExitDialog_Appearance"


def click(target, component, op, arg=None):
    binding = {"target": target, "component": component, "op": op}
    if arg is not None:
        binding["arg"] = arg
    return binding


def click_sound():
    return {"target": "sound", "component": "SoundMangerScript", "op": "PlayAudioClip", "arg": "buttonClick"}


def pressed(target, component, op, arg=None):
    return [click(target, component, op, arg), click_sound()]


# --- clips ---------------------------------------------------------------------------------

def clips():
    """The menu's legacy clips. Each leaves backwards from near its end (the code sets the time),
    so the motion sits at the start and the rest holds the end pose."""
    pop = lambda length, grow: [
        {"path": "Fit/Panel", "property": "localScale.x", "interpolation": "smooth", "keys": [[0, 0.4], [grow, 1], [length, 1]]},
        {"path": "Fit/Panel", "property": "localScale.y", "interpolation": "smooth", "keys": [[0, 0.4], [grow, 1], [length, 1]]}]
    return {
        # Slides the menu buttons up from below the screen; backwards from 0.5 s before its end
        # they drop away again.
        "anim/MM_Button_appearance.json": {"name": BUTTONS_CLIP, "length": 1.0, "wrapMode": "once", "curves": [
            {"property": "anchoredPosition.y", "interpolation": "smooth", "keys": [[0, -560], [0.45, 0], [1.0, 0]]}]},
        "anim/LevelSelection_Appearance.json": {"name": PANEL_CLIP, "length": 0.5, "wrapMode": "once",
                                                "curves": pop(0.5, 0.3)},
        "anim/LockedDialog_Appearance.json": {"name": LOCK_CLIP, "length": 0.3, "wrapMode": "once",
                                               "curves": pop(0.3, 0.3)},
        "anim/ExitDialog_Appearance.json": {"name": EXIT_CLIP, "length": 0.3, "wrapMode": "once", "curves": pop(0.3, 0.3)},
        # The menu character sits down on the bench, or gets up to go.
        "anim/menuSit.json": {"name": "menuSit", "length": 0.6, "wrapMode": "once", "curves": pose(0.6, sitting=True)},
        "anim/menuStand.json": {"name": "menuStand", "length": 0.6, "wrapMode": "once", "curves": pose(0.6, sitting=False)},
    }


def pose(length, sitting):
    # Seated: the body lowered onto the seat, thighs forward, shins down.
    down, thigh, knee = -0.42, -85, 85
    a, b = (0, 1) if sitting else (1, 0)
    lerp = lambda v, t: v * t

    def curve(path, prop, value):
        return {"path": path, "property": prop, "interpolation": "smooth",
                "keys": [[0, lerp(value, a)], [length, lerp(value, b)]]}
    return [curve("Model", "localPosition.y", down),
            curve("Model/HipL", "localEulerAngles.x", thigh), curve("Model/HipR", "localEulerAngles.x", thigh),
            curve("Model/HipL/KneeL", "localEulerAngles.x", knee), curve("Model/HipR/KneeR", "localEulerAngles.x", knee)]


# --- the 3D set ----------------------------------------------------------------------------

def box(name, primitive, colour, position, scale, rotation=None, lit=True):
    obj = {"name": name, "position": list(position), "scale": list(scale),
           "components": [{"type": "ShapeRenderer", "fields": {"primitive": primitive, "color": colour, "lit": lit}}]}
    if rotation:
        obj["rotation"] = list(rotation)
    return obj


def menu_character():
    """The player in his worn coat, on the bench; "stand" false sits him down, true gets him up."""
    def leg(side, x):
        return {"name": "Hip" + side, "position": [x, 0.9, 0], "children": [
            box("Thigh", "Box", "#2f3136", (0, -0.225, 0), (0.22, 0.45, 0.26)),
            {"name": "Knee" + side, "position": [0, -0.45, 0], "children": [
                box("Shin", "Box", "#2f3136", (0, -0.2, 0), (0.21, 0.4, 0.24)),
                box("Shoe", "Box", "#1e1a17", (0, -0.42, 0.05), (0.24, 0.08, 0.34))]}]}
    model = {"name": "Model", "children": [
        leg("L", -0.13), leg("R", 0.13),
        box("Coat", "Capsule", COAT, (0, 1.25, 0), (0.56, 0.42, 0.4)),
        box("ArmL", "Capsule", COAT, (-0.36, 1.22, 0.04), (0.16, 0.34, 0.16)),
        box("ArmR", "Capsule", COAT, (0.36, 1.22, 0.04), (0.16, 0.34, 0.16)),
        box("Scarf", "Box", "#8b2e2e", (0, 1.62, 0), (0.36, 0.08, 0.3)),
        box("Head", "Sphere", "#d9a27a", (0, 1.8, 0), (0.3, 0.32, 0.3)),
        box("Beanie", "Sphere", "#4a4e57", (0, 1.9, -0.01), (0.32, 0.2, 0.32)),
        box("EyeL", "Sphere", "#2b2622", (-0.06, 1.82, 0.14), (0.04, 0.04, 0.03)),
        box("EyeR", "Sphere", "#2b2622", (0.06, 1.82, 0.14), (0.04, 0.04, 0.03))]}
    return {"name": "MenuCharacter", "id": "menuCharacter", "position": [0.35, 0.15, 0.05], "rotation": [0, 180, 0],
            "components": [{"type": "Animator", "id": "menuAnimator", "fields": {
                "parameters": [{"name": "stand", "value": False}],
                "clips": [{"parameter": "stand", "whenValue": False, "clip": "anim/menuSit.json"},
                          {"parameter": "stand", "whenValue": True, "clip": "anim/menuStand.json"}]}}],
            "children": [model]}


def street_set():
    """A corner of the district behind the bench: pavement, road, a wall of houses, a lamp."""
    houses = []
    colours = ["#a0522d", "#d8c3a5", "#5f8a8b", "#6b7a8f", "#a0522d"]
    for i, colour in enumerate(colours):
        x = -12 + i * 6
        h = [9, 13, 8, 15, 11][i]
        houses.append(box("House", "Box", colour, (x, h / 2, 4.5), (5.8, h, 3)))
        for f in range(int((h - 3) // 3)):
            for c in (-1.5, 0, 1.5):
                houses.append(box("Window", "Box", "#f6e7b0", (x + c, 4 + f * 3, 2.98), (0.9, 1.2, 0.05), lit=False))
    return [
        box("Pavement", "Box", "#b9b6ae", (0, 0.075, 1.5), (40, 0.15, 6)),
        box("Road", "Box", "#3a3d42", (0, -0.05, -4.5), (40, 0.1, 6)),
        box("Kerb", "Box", "#8f8c86", (0, 0.08, -1.5), (40, 0.16, 0.2)),
        {"prefab": "Bench", "name": "Bench", "position": [0, 0.15, 0.25], "rotation": [0, 180, 0]},
        {"prefab": "StreetLamp", "name": "StreetLamp", "position": [3.2, 0.15, 1.0], "rotation": [0, 180, 0]},
    ] + houses


def camera():
    # Low and to one side, so the bench and the houses behind frame the menu.
    return {"name": "MenuCamera", "tag": "MainCamera", "position": [-2.3, 2.0, -5.4], "rotation": [11, 24, 0],
            "components": [{"type": "Camera", "fields": {"fieldOfView": 50, "nearClip": 0.2, "farClip": 120,
                                                         "backgroundColor": "#2b3460"}},
                           {"type": "AudioListener"}]}


# --- the UI --------------------------------------------------------------------------------

def top_left(pos, size):
    return rect((0, 1), (0, 1), pos=pos, size=size, pivot=(0, 1))


def top_right(pos, size):
    return rect((1, 1), (1, 1), pos=pos, size=size, pivot=(1, 1))


def cash_chip(name, rt, oid, size=44):
    return image(name, rt, sprite="bar", colour=CHIP, children=[
        image("Coin", rect((0, 0.5), (0, 0.5), pos=(40, 0), size=(52, 52)), sprite="coin", preserve=True),
        text("Cash", rect((0, 0), (1, 1), pos=(-24, 0), size=(-80, 0), pivot=(1, 0.5)), "", size, GOLD, "MiddleRight",
             oid=oid)])


def icon_button(name, rt, on_click, icon, colour, oid=None, label=None, icon_colour=WHITE):
    b = button(name, rt, None, on_click, colour, oid=oid, icon=icon, sprite="round_button")
    b["children"][0]["components"][0]["fields"]["sizeOffset"] = [60, 60]
    b["children"][0]["components"][1]["fields"]["color"] = icon_colour
    if label:
        b["children"].append(text("Caption", rect((0.5, 0), (0.5, 0), pos=(0, -26), size=(220, 44)), label, 30, WHITE))
    return b


def background():
    # The game's name over the scene; it steps back while the exit dialog is up.
    return _object("MM_Background", fill_parent(), [], oid="mmBackground", children=[
        image("TitleBand", rect((0.5, 1), (0.5, 1), pos=(0, -24), size=(TITLE_BAND_WIDTH, 150), pivot=(0.5, 1)),
              sprite="bar", colour="#0b0f1477", children=[
                  text("Title", rect((0, 0.36), (1, 1)), GAME_NAME, 80, "#ffe0a8"),
                  text("Subtitle", rect((0, 0), (1, 0.36)), tr("menu.subtitle"), 34, "#f3e9d2")])])


# The top row holds the cash chip, the title band and the settings button side by side down to a
# 20:9 portrait phone, whose canvas is 966 units wide: 30 + 230 + 13 + 420 + 13 + ... + 104 + 30.
TITLE_BAND_WIDTH = 420
CASH_CHIP_WIDTH = 230


def top_bar():
    # The settings entry sits in the corner; room is left beside it for the channel's own panel.
    return _object("TopBar", fill_parent(), [], children=[
        cash_chip("CashChip", top_left((30, -30), (CASH_CHIP_WIDTH, 76)), "menuCash"),
        icon_button("SettingsButton", top_right((-30, -30), (104, 104)),
                    pressed("settings", "SettingScript", "SettingButton_OnClick"), "gear", "#0b0f14aa",
                    oid="settingsButton")])


def menu_buttons():
    """mainMenu_UI: its first child slides in with MM_Button_appearance and carries every menu
    button. A row at the bottom: the video worth 100 on the left, Play in the middle, more games
    on the right; the rating star above the row's right end."""
    row_y = 150
    buttons = _object("Buttons", fill_parent(), [
        {"type": "Animation", "id": "buttonsAnimation", "fields": {"clip": "anim/MM_Button_appearance.json",
                                                                   "playOnStart": True}}], children=[
        button("PlayButton", rect((0.5, 0), (0.5, 0), pos=(0, row_y), size=(440, 150)), tr("menu.play"),
               pressed("menu", "MainMenuScript", "PlayButton_OnClick"), ORANGE, oid="playButton", label_size=64),
        icon_button("VideoButton", rect((0.5, 0), (0.5, 0), pos=(-370, row_y + 14), size=(130, 130)),
                    pressed("menu", "MainMenuScript", "AD"), "video", GREEN, oid="videoButton", label=tr("menu.video")),
        icon_button("MoreGamesButton", rect((0.5, 0), (0.5, 0), pos=(370, row_y + 14), size=(130, 130)),
                    pressed("menu", "MainMenuScript", "MoreAppsButton_OnClick"), "more", SLATE, oid="moreGamesButton",
                    label=tr("menu.more_games")),
        icon_button("RateButton", rect((0.5, 0), (0.5, 0), pos=(370, row_y + 210), size=(110, 110)),
                    pressed("menu", "MainMenuScript", "RateusButton_OnClick"), "star", "#d8a31a", oid="rateButton",
                    label=tr("menu.rate")),
    ])
    return _object("mainMenu_UI", fill_parent(), [], oid="mainMenuUi", children=[buttons])


def day_card(day):
    page, slot = divmod(day - 1, CARDS_PER_PAGE)
    x = page * PAGE_WIDTH + (slot - 1) * CARD_STEP
    coin_day = day % 2 == 1
    children = [
        image("Icon", centred((0, 60), (110, 110)), sprite="coin" if coin_day else "bin",
              colour=WHITE if coin_day else "#2e5e3e", preserve=True),
        text("Day", centred((0, -40), (230, 70)), tr("days.day", day), 50, INK),
        text("Kind", centred((0, -100), (230, 50)), tr("days.kind_beg") if coin_day else tr("days.kind_rummage"), 34, "#5a4a3a"),
        image("Lock", fill_parent(), sprite="day_lock", oid="lock%d" % day),
    ]
    if day == 1:
        # The highlight starts on day 1; a press moves it to the day chosen.
        children.append(image("Highlight", fill_parent(), sprite="day_frame", colour=GOLD, oid="hoverFrame"))
    card = _object(str(day), centred((x, 0), CARD_SIZE), [
        {"type": "Image", "fields": {"sprite": "sprites/day_card.png", "color": "#f6d58e" if coin_day else "#b5d99c",
                                     "takesPointer": True}},
        {"type": "Button", "fields": {"onClick": [
            click("levelSelection", "LevelSelectionScript", "PressedLeveButton_OnClick", day),
            click("levelSelection", "LevelSelectionScript", "SetZoomTo_LevelImages", {"object": "dayCard%d" % day}),
            click_sound()]}}], oid="dayCard%d" % day, children=children)
    return card


SELECTION_SIZE = (1040, 760)


def level_selection():
    """The day selection: a paging strip of the day cards under the title, the paging and start
    buttons below; the back button and the cash in the top corners. The first child of
    LevelSelection_UI pops in; its panel shrinks to fit a screen narrower than 1040 units."""
    strip = _object("Strip", centred((0, 0), (PAGE_WIDTH, CARD_SIZE[1])), [], oid="dayStrip",
                    children=[day_card(d) for d in range(1, DAYS + 1)])
    view = _object("StripView", centred((0, 40), (PAGE_WIDTH, CARD_SIZE[1] * 1.25)),
                   [{"type": "RectClip"}], children=[strip])
    panel = image("Panel", centred((0, 0), SELECTION_SIZE), sprite="panel_wide", colour="#f4ecdcff", children=[
        text("Title", rect((0, 1), (1, 1), pos=(0, -64), size=(-560, 90)), tr("days.title"), 58, INK),
        cash_chip("CashChip", rect((1, 1), (1, 1), pos=(-30, -28), size=(230, 66), pivot=(1, 1)), "selectionCash", 38),
        view,
        icon_button("PreviousButton", centred((-380, -270), (120, 120)),
                    pressed("levelSelection", "LevelSelectionScript", "PreviousButton_OnClick"), "chevron_left", WHITE,
                    oid="prevButton", icon_colour=INK),
        button("StartButton", centred((0, -270), (380, 128)), tr("days.start"),
               pressed("levelSelection", "LevelSelectionScript", "StartButton_OnClick"), GREEN, oid="startButton",
               label_size=56),
        icon_button("NextButton", centred((380, -270), (120, 120)),
                    pressed("levelSelection", "LevelSelectionScript", "NextButton_OnClick"), "chevron_right", WHITE,
                    oid="nextPageButton", icon_colour=INK),
        icon_button("BackButton", rect((0, 1), (0, 1), pos=(34, -28), size=(96, 96), pivot=(0, 1)),
                    pressed("levelSelection", "LevelSelectionScript", "BackButton_OnClick"), "close", RED,
                    oid="levelBackButton"),
    ])
    # The first child pops in with LevelSelection_Appearance.
    window = _object("Window", fill_parent(), [
        {"type": "Animation", "id": "levelSelectionAnimation", "fields": {"clip": "anim/LevelSelection_Appearance.json",
                                                                          "playOnStart": True}}],
        children=[backdrop(), fitted("Fit", (0, 0), SELECTION_SIZE, panel)])
    return _object("LevelSelection_UI", fill_parent(), [], oid="levelSelectionUi", active=False, children=[window])


def animated_dialog(name, oid, clip_file, size, title, children):
    panel = image("Panel", centred((0, 0), size), sprite="panel_wide", colour="#f4ecdcff",
                  children=[text("Title", rect((0, 1), (1, 1), pos=(0, -64), size=(0, 90)), title, 56, INK)] + children)
    return _object(name, fill_parent(), [{"type": "Animation", "fields": {"clip": "anim/%s.json" % clip_file,
                                                                          "playOnStart": False}}],
                   oid=oid, active=False, children=[backdrop(), fitted("Fit", (0, 0), size, panel)])


def lock_dialog():
    return animated_dialog("LockDialog", "lockDialog", "LockedDialog_Appearance", (820, 480), tr("lock.title"), [
        text("Why", centred((0, 30), (720, 140)), tr("lock.why"), 40, INK),
        button("OkButton", centred((0, -150), (340, 118)), tr("common.got_it"),
               pressed("levelSelection", "LevelSelectionScript", "Locked_OKBUtton_OnClick"), GREEN, oid="lockOkButton")])


def exit_dialog():
    return animated_dialog("ExitDialog", "exitDialog", "ExitDialog_Appearance", (860, 480), tr("exit.title"), [
        text("Question", centred((0, 30), (760, 120)), tr("exit.question"), 40, INK),
        button("YesButton", centred((-190, -150), (320, 118)), tr("exit.yes"),
               pressed("menu", "MainMenuScript", "Yes_ExitButton_OnClick"), RED, oid="exitYesButton"),
        button("NoButton", centred((190, -150), (320, 118)), tr("exit.no"),
               pressed("menu", "MainMenuScript", "No_ExitButton_OnClick"), GREEN, oid="exitNoButton")])


SETTING_ROW = 120   # one row of the settings dialog, in canvas units
ROW_SIZE = (760, 100)


def _label(key, x=110, width=300):
    """A row's name, from the row's left edge; English needs more room than Chinese."""
    return text("Label", rect((0, 0.5), (0, 0.5), pos=(x, 0), size=(width, 60), pivot=(0, 0.5)), key, 40, INK,
                "MiddleLeft")


def _icon(sprite):
    return image("Icon", rect((0, 0.5), (0, 0.5), pos=(40, 0), size=(64, 64)), sprite=sprite, colour=INK, preserve=True)


def _switch(name, toggle_id, check_id, is_on, on_change):
    return _object(name, rect((1, 0.5), (1, 0.5), pos=(-50, 0), size=(84, 84)), [
        {"type": "Image", "fields": {"sprite": "sprites/round_button.png", "color": "#d9cfbf", "takesPointer": True}},
        dict({"type": "Toggle", "fields": {"isOn": is_on, "graphic": check_id,
                                           "onValueChanged": on_change + [click_sound()]}},
             **({"id": toggle_id} if toggle_id else {}))],
        children=[image("Check", centred((0, 0), (56, 56)), sprite="check", colour=GREEN, oid=check_id)])


def volume_row(y):
    track = image("Track", rect((0, 0.5), (1, 0.5), pos=(0, 0), size=(0, 24)), sprite="bar", colour="#3a2f2544",
                  raycast=True, oid="volumeTrack", children=[
                      image("Handle", rect((0.9, 0), (1, 1), size=(0, 40)), sprite="round_button", colour=ORANGE,
                            raycast=True, oid="volumeHandle")])
    track["components"].append({"type": "Scrollbar", "id": "volumeSlider", "fields": {
        "value": 1.0, "size": 0.1, "handleRect": "volumeHandle",
        "onValueChanged": [{"target": "settings", "component": "SettingScript", "op": "SoundChange"}]}})
    return _object("VolumeRow", centred((0, y), ROW_SIZE), [], children=[
        _icon("volume"), _label(tr("settings.volume"), width=160),
        _object("Slider", rect((0, 0.5), (1, 0.5), pos=(290, 0), size=(-320, 60), pivot=(0, 0.5)), [], children=[track])])


def music_row(y):
    toggle = _switch("MusicToggle", None, "musicCheck", True,
                     [{"target": "settings", "component": "SettingScript", "op": "MusicChange"}])
    toggle["id"] = "musicToggle"
    return _object("MusicRow", centred((0, y), ROW_SIZE), [], children=[
        _icon("music"), _label(tr("settings.music")), toggle])


def palette_row(y):
    """The timing game's colour-safe palette: the switch shows and stores the player's choice."""
    toggle = _switch("ColourSafeToggle", "colourSafeToggle", "colourSafeCheck", False,
                     [{"target": "colourSafeRow", "component": "PaletteSwitch", "op": "ColourSafe_OnValueChanged"}])
    return _object("ColourSafeRow", centred((0, y), ROW_SIZE),
                   [{"type": "PaletteSwitch", "fields": {"toggle": "colourSafeToggle"}}], oid="colourSafeRow", children=[
        _icon("eye"), _label(tr("settings.colour_safe"), width=520), toggle])


def preference_row(name, oid, icon, key, preference):
    """A switch kept in the preference store under `preference` (1 on, 0 off)."""
    def row(y):
        toggle = _switch(name + "Toggle", oid + "Toggle", oid + "Check", False,
                         [{"target": oid, "component": "SettingSwitch", "op": "Setting_OnValueChanged"}])
        return _object(name, centred((0, y), ROW_SIZE),
                       [{"type": "SettingSwitch", "fields": {"toggle": oid + "Toggle", "preference": preference}}],
                       oid=oid, children=[_icon(icon), _label(key, width=520), toggle])
    return row


sound_cues_row = preference_row("SoundCuesRow", "soundCuesRow", "caption", tr("settings.sound_cues"), "soundcues")
left_handed_row = preference_row("LeftHandedRow", "leftHandedRow", "hand", tr("settings.left_handed"), "lefthanded")


def language_row(y):
    buttons, switch = language_buttons("languageRow", (-10, 0), (190, 80), 34, extra=[click_sound()])
    return _object("LanguageRow", centred((0, y), ROW_SIZE), [switch], oid="languageRow",
                   children=[_icon("globe"), _label(tr("settings.language"), width=200)] + buttons)


def privacy_row(y):
    return _object("PrivacyRow", centred((0, y), ROW_SIZE), [], children=[
        button("PrivacyButton", centred((0, 0), (460, 96)), tr("common.privacy_policy"),
               pressed("settings", "SettingScript", "PrivacyPolicy"), SLATE, oid="privacyButton", label_size=40)])


def settings_dialog(rows=None):
    """The settings dialog: one row each for the language, the volume, the music, the colour-safe
    palette, the sound cues, the left-handed controls and the privacy policy, stacked under the
    title. A new setting is one more entry in `rows`; the panel grows with them, and ShrinkToFit
    scales it down on a screen too short or narrow for it."""
    rows = rows or [language_row, volume_row, music_row, palette_row, sound_cues_row, left_handed_row, privacy_row]
    top, bottom = 140, 170
    height = top + len(rows) * SETTING_ROW + bottom
    first = height / 2 - top - SETTING_ROW / 2
    panel = image("Panel", centred((0, 0), (880, height)), sprite="panel_wide", colour="#f4ecdcff", children=[
        text("Title", rect((0, 1), (1, 1), pos=(0, -64), size=(0, 90)), tr("settings.title"), 56, INK)] + [
        row(first - i * SETTING_ROW) for i, row in enumerate(rows)] + [
        button("CloseButton", rect((0.5, 0), (0.5, 0), pos=(0, 90), size=(340, 110)), tr("common.close"),
               pressed("settings", "SettingScript", "CloseSettingButton_OnClick"), GREEN, oid="closeSettingsButton")])
    panel["components"].append({"type": "ShrinkToFit", "fields": {"margin": 24}})
    return back_key(_object("SettingDialog", fill_parent(), [], oid="settingDialog", active=False,
                            children=[backdrop(), panel]), "closeSettingsButton")


def menu_ui():
    # The channel's panel opens from a button under the settings entry, in the top-right corner.
    from scene_channel import channel_ui
    return ([background(), top_bar(), menu_buttons()] + channel_ui(button_pos=(-220, -230), button_anchor=(1, 1)) +
            [level_selection(), settings_dialog(), exit_dialog(), lock_dialog(), loading_panel()])


def menu_scene(canvas, receiver):
    objects = [
        receiver(),
        {"name": "Directional Light", "rotation": [45, 20, 0],
         "components": [{"type": "Light", "fields": {"color": "#ffd9b0", "intensity": 0.95, "ambient": "#7a7f9c"}}]},
        camera(),
    ] + street_set() + [
        menu_character(),
        {"name": "SoundManager", "id": "sound", "components": [
            {"type": "AudioSource", "fields": {"playOnCreate": False}},
            {"type": "SoundMangerScript", "fields": {"buttonClick_Clip": "sounds/buttonClick.wav"}}]},
        {"name": "MenuMusic", "id": "menuMusic", "components": [
            {"type": "AudioSource", "fields": {"clip": "sounds/mainmenu.wav", "loop": True, "playOnCreate": True}}]},
        {"name": "DialogSound", "id": "dialogSound", "components": [
            {"type": "AudioSource", "fields": {"clip": "sounds/dialog.wav", "playOnCreate": False}}]},
        {"name": "MainMenu", "id": "menu", "components": [{"type": "MainMenuScript", "fields": {
            "mainMenu_UI": "mainMenuUi", "LevelSelection_UI": "levelSelectionUi", "exit_Dialog": "exitDialog",
            "dialog_audio": "dialogSound", "MM_Background": "mmBackground", "player_Animation": "menuAnimator",
            # One cash figure per screen: the menu's chip, and the day selection's own chip, which
            # the selection writes too (the same stored cash).
            "cash_text": "menuCash", "cash_text1": "selectionCash"}}]},
        {"name": "LevelSelection", "id": "levelSelection", "components": [{"type": "LevelSelectionScript", "fields": {
            "mainMenuScript": "menu", "_loadingScript": "loadingScript", "loading_UI": "loadingPanel",
            "mainMenu_UI": "mainMenuUi", "levelSelection_UI": "levelSelectionUi", "lockDialog": "lockDialog",
            "locked_Images": ["lock%d" % d for d in range(1, DAYS + 1)], "levelImage_Child": "dayStrip",
            "hover_Image": "hoverFrame", "prevLevel_Button": "prevButton", "nextLevel_Button": "nextPageButton",
            "LevelImages_Objects": ["dayCard%d" % d for d in range(1, DAYS + 1)], "dialog_audio": "dialogSound",
            "player_Animator": "menuAnimator", "currentCash_text": "selectionCash"}}]},
        {"name": "Settings", "id": "settings", "components": [{"type": "SettingScript", "fields": {
            "MM_Music": "menuMusic", "MM_BG": "mmBackground", "setting_Dialog": "settingDialog",
            "_scrollBar": "volumeSlider"}}]},
        canvas("Canvas", menu_ui()),
    ]
    return {"objects": objects}


def front_end(canvas, receiver):
    """Every file of the front end: relative path under assets/ -> its content."""
    from scene_splash import splash_scene
    files = dict(clips())
    files["scenes/Splash.json"] = splash_scene(canvas, receiver)
    files["scenes/MainMenu.json"] = menu_scene(canvas, receiver)
    return files
