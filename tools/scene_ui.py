"""Builders for UI objects in scene files: rect transforms, images, texts, buttons, dialogs.

Sizes and positions are in units of the 1920x1080 reference canvas.
"""

UI_LAYER = 5
FONT_BIG = 72


class Key(str):
    """A key of the game's text table (game/core/GameTexts.cpp). A Text given one shows that entry
    in the player's language; `args` fill its "{0}", "{1}"..."""
    args = ()


def tr(key, *args):
    k = Key(key)
    k.args = tuple(str(a) for a in args)
    return k


def text_fields(string):
    """The fields of a Text showing `string`: a key from tr(), or a literal (numbers, placeholders)."""
    if isinstance(string, Key):
        fields = {"key": str(string)}
        if string.args:
            fields["args"] = list(string.args)
        return fields
    return {"text": string}


# The game's name as the player reads it, on every screen and in the privacy text
# (assets/host/privacy.txt names it too): the table's "game.title".
GAME_NAME = tr("game.title")


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                                 "pivot": list(pivot), "anchoredPosition": list(pos),
                                                 "sizeOffset": list(size)}}


def centred(pos, size):
    return rect((0.5, 0.5), (0.5, 0.5), pos=pos, size=size)


def fill_parent():
    return rect((0, 0), (1, 1))


# How far a full-screen backing reaches past its canvas, in units: the canvas keeps out of a
# notch or rounded corners, and a dimmed or painted screen should cover them too.
BLEED = 2000


def bleed_fill():
    """Fills the parent and runs BLEED units past each of its edges: for a backdrop or a screen's
    background (never for what has to be read or pressed)."""
    return rect((0, 0), (1, 1), size=(2 * BLEED, 2 * BLEED))


def _object(name, rt, components, oid=None, active=True, children=None):
    obj = {"name": name, "layer": UI_LAYER, "components": [rt] + components}
    if oid:
        obj["id"] = oid
    if not active:
        obj["active"] = False
    if children:
        obj["children"] = children
    return obj


def image(name, rt, sprite=None, colour="#ffffffff", raycast=False, oid=None, active=True, children=None,
          fill=None, cid=None, preserve=False):
    fields = {"color": colour, "takesPointer": raycast}
    if sprite:
        fields["sprite"] = "sprites/%s.png" % sprite
    if fill is not None:
        fields.update({"type": "Filled", "fillDirection": "Horizontal", "fillStart": 0, "fillAmount": fill})
    if preserve:
        fields["keepAspect"] = True
    comp = {"type": "Image", "fields": fields}
    if cid:
        comp["id"] = cid
    return _object(name, rt, [comp], oid, active, children)


def text(name, rt, string, size, colour="#ffffffff", align="MiddleCenter", oid=None, active=True, cid=None):
    comp = {"type": "Text", "fields": dict(text_fields(string), fontSize=size, color=colour, alignment=align,
                                           takesPointer=False)}
    if cid:
        comp["id"] = cid
    return _object(name, rt, [comp], oid, active)


def button(name, rt, label, on_click, colour="#4caf50", oid=None, active=True, icon=None, label_size=44,
           sprite="button", label_colour="#ffffffff"):
    children = []
    if icon:
        children.append(image("Icon", rect((0.5, 0.5), (0.5, 0.5), size=(56, 56)), sprite=icon, preserve=True))
    if label:
        children.append(text("Label", fill_parent(), label, label_size, label_colour))
    obj = _object(name, rt, [{"type": "Image", "fields": {"sprite": "sprites/%s.png" % sprite, "color": colour,
                                                            "takesPointer": True}},
                             {"type": "Button", "fields": {"onClick": on_click}}], oid, active, children)
    return obj


def back_key(obj, close_button):
    """Lets the back key close the dialog `obj` by pressing its close button (the object id
    `close_button`), as long as nothing covers that button (BackKeyDialog)."""
    obj["components"].append({"type": "BackKeyDialog", "fields": {"closeButton": close_button}})
    return obj


def backdrop():
    # Dims the game and takes every press, so nothing under a dialog reacts.
    return image("Backdrop", bleed_fill(), colour="#0b0f14b0", raycast=True)


def shrink_to_fit(obj, margin=24):
    """Lets `obj` scale itself down (never up) until it and `margin` fit inside its parent: a panel
    laid out for the reference canvas stays whole on a narrow portrait phone or a short wide one."""
    obj["components"].append({"type": "ShrinkToFit", "fields": {"margin": margin}})
    return obj


def fitted(name, pos, size, child):
    """A holder of `size` at `pos` that shrinks to fit, with `child` filling it: for a panel whose
    own scale a clip animates (a pop), so the two scales multiply instead of fighting."""
    child["components"][0] = fill_parent()
    return shrink_to_fit(_object(name, centred(pos, size), [], children=[child]))


def dialog_panel(name, oid, size, children, title=None, active=False, title_top=70, pos=(0, 0)):
    inner = []
    if title:
        inner.append(text("Title", rect((0, 1), (1, 1), pos=(0, -title_top), size=(0, 100)), title, 60, "#3a2f25"))
    inner += children
    panel = shrink_to_fit(image("Panel", centred(pos, size), sprite="panel_wide", colour="#f4ecdcff", children=inner))
    return _object(name, fill_parent(), [], oid, active, [backdrop(), panel])


def language_buttons(oid, pos, size, label_size, anchor=(1, 0.5), gap=16, extra=()):
    """中文 and English side by side, ending at `pos` from `anchor`, on the object `oid` that carries the
    returned LanguageSwitch; the language shown is green."""
    w = size[0]
    def press(op):
        return [{"target": oid, "component": "LanguageSwitch", "op": op}] + list(extra)
    zh = button("ChineseButton", rect(anchor, anchor, pos=(pos[0] - w - gap - w / 2, pos[1]), size=size),
                tr("language.zh"), press("Chinese_OnClick"), "#d9cfbf", oid=oid + "Chinese", label_size=label_size,
                label_colour="#3a2f25")
    en = button("EnglishButton", rect(anchor, anchor, pos=(pos[0] - w / 2, pos[1]), size=size),
                tr("language.en"), press("English_OnClick"), "#d9cfbf", oid=oid + "English", label_size=label_size,
                label_colour="#3a2f25")
    switch = {"type": "LanguageSwitch", "fields": {"chineseButton": oid + "Chinese", "englishButton": oid + "English",
                                                   "selectedColour": "#8bc34aff", "idleColour": "#d9cfbfff"}}
    return [zh, en], switch
