"""The start-up scene: the privacy-consent screen and the privacy-text view.

The consent canvas is fitted to the screen's shape by JPrivacyPolicy on its first frame: a
1024x576 reference matched on the height in landscape, 576x1024 matched on the width in
portrait. Everything here is laid out to fit a 540x540 square in the middle, so both shapes
show it whole.
"""
from scene_ui import (GAME_NAME, tr, language_buttons, UI_LAYER, back_key, backdrop, bleed_fill, button, centred, fill_parent, image,
                      rect, shrink_to_fit, text)

INK = "#3a2f25"
MUTED = "#6b5d4f"
PAPER = "#f4ecdcff"

SUMMARY = tr("consent.summary")


def _call(target, component, op):
    return [{"target": target, "component": component, "op": op}]


def _policy(op):
    return _call("consent", "JPrivacyPolicy", op)


def consent_view():
    # A player who cannot read Chinese finds the language switch here, on the first screen.
    buttons, switch = language_buttons("consentLanguage", (-16, -26), (70, 30), 14, anchor=(1, 1), gap=6)
    language = {"name": "LanguageSwitch", "id": "consentLanguage", "layer": UI_LAYER,
                "components": [fill_parent(), switch], "children": buttons}
    panel = image("Panel", centred((0, 0), (540, 520)), sprite="panel_wide", colour=PAPER, children=[language,
        text("Title", rect((0, 1), (1, 1), pos=(0, -44), size=(-340, 56)), tr("common.privacy_policy"), 30, INK),
        text("Summary", rect((0.5, 1), (0.5, 1), pos=(0, -185), size=(470, 210)), SUMMARY, 19, INK,
             align="UpperLeft"),
        button("PolicyTextButton", rect((0.5, 1), (0.5, 1), pos=(-115, -318), size=(210, 44)), tr("common.read_all"),
               _call("privacyText", "JPPDetails", "show"), colour="#d8c3a5", label_size=20, label_colour=INK),
        button("PolicyPageButton", rect((0.5, 1), (0.5, 1), pos=(115, -318), size=(210, 44)), tr("consent.open_page"),
               _policy("showPP"), colour="#d8c3a5", label_size=20, label_colour=INK),
        button("AgreeButton", rect((0.5, 1), (0.5, 1), pos=(0, -392), size=(440, 64)), tr("consent.agree"),
               _policy("onEnter"), colour="#4caf50", label_size=26),
        button("LeaveButton", rect((0.5, 1), (0.5, 1), pos=(-115, -466), size=(210, 48)), tr("consent.leave"),
               _policy("onExit"), colour="#b0563f", label_size=20),
        button("EnterButton", rect((0.5, 1), (0.5, 1), pos=(115, -466), size=(210, 48)), tr("consent.enter"),
               _policy("openGame"), colour="#6b7a8f", label_size=20),
    ])
    return {"name": "ConsentView", "id": "consentView", "layer": UI_LAYER, "active": False,
            "components": [fill_parent()], "children": [backdrop(), panel]}


def privacy_text_view(k=1.0, font=16):
    """The privacy-text view (JPPDetails on "PrivacyText"), laid out for the 540-unit square of the
    consent canvas; `k` scales it for another canvas."""
    def n(v):
        return int(round(v * k))
    # The content is taller than the viewport; the host's text starts at its top and the view
    # opens scrolled there.
    content = text("PolicyText", rect((0, 1), (1, 1), pos=(0, 0), size=(n(-24), n(900)), pivot=(0.5, 1)),
                   tr("consent.reading"), n(font), INK, align="UpperLeft", oid="privacyContent")
    handle = image("Handle", fill_parent(), colour="#8a7a66ff", oid="privacyHandle")
    scrollbar = image("Scrollbar", rect((1, 0), (1, 1), pos=(n(-8), 0), size=(n(14), 0)), colour="#00000022",
                      raycast=True, oid="privacyScrollbar", children=[handle])
    scrollbar["components"].append({"type": "Scrollbar", "fields": {
        "direction": "BottomToTop", "handleRect": "privacyHandle", "value": 1.0}})
    # The text's view ends before the scroll bar, so no line runs under it.
    viewport = image("Viewport", rect((0, 0), (1, 1), pos=(n(-12), 0), size=(n(-24), 0)), colour="#00000000", raycast=True,
                     oid="privacyViewport", children=[content])
    viewport["components"].append({"type": "RectClip"})
    scroll = image("Scroll", rect((0.5, 0.5), (0.5, 0.5), pos=(0, n(6)), size=(n(480), n(370))), colour="#fffaf0ff",
                   oid="privacyScroll", children=[viewport, scrollbar])
    scroll["components"].append({"type": "ScrollRect", "fields": {
        "content": "privacyContent", "viewport": "privacyViewport", "horizontal": False, "vertical": True,
        "verticalScrollbar": "privacyScrollbar"}})
    panel = shrink_to_fit(image("Panel", centred((0, 0), (n(540), n(520))), sprite="panel_wide", colour=PAPER, children=[
        text("Title", rect((0, 1), (1, 1), pos=(0, n(-40)), size=(0, n(50))), tr("consent.full_title"), n(30), INK),
        scroll,
        button("PrivacyCloseButton", rect((0.5, 0), (0.5, 0), pos=(0, n(44)), size=(n(240), n(56))), tr("common.back"),
               _call("privacyText", "JPPDetails", "hide"), colour="#4caf50", label_size=n(24), oid="privacyCloseButton"),
    ]))
    view = back_key({"name": "PrivacyTextView", "id": "privacyTextView", "layer": UI_LAYER, "active": False,
                     "components": [fill_parent()], "children": [backdrop(), panel]}, "privacyCloseButton")
    return {"name": "PrivacyText", "id": "privacyText", "layer": UI_LAYER,
            "components": [fill_parent(), {"type": "JPPDetails", "fields": {
                "contetText": "privacyContent", "View": "privacyTextView", "scrollView": "privacyScroll"}}],
            "children": [view]}


def startup_scene(receiver):
    """The scene at build index 0: the channel receiver and the consent canvas."""
    ui = [image("Background", bleed_fill(), colour="#26303b"),
          text("Title", rect((0.5, 0.5), (0.5, 0.5), pos=(0, 0), size=(900, 120)), GAME_NAME, 64, "#f3e9d2"),
          consent_view(),
          privacy_text_view()]
    canvas = {"name": "ConsentCanvas", "id": "consent", "layer": UI_LAYER, "components": [
        {"type": "Canvas", "fields": {"layerOrder": 0}},
        {"type": "CanvasScaler", "fields": {"scaleMode": "FollowScreenSize", "referenceResolution": [1024, 576],
                                            "matchWidthOrHeight": 1}},
        {"type": "JPrivacyPolicy", "fields": {"view": "consentView"}}],
        "children": ui}
    return {"objects": [receiver, canvas]}
