"""The native-advertisement views, drawn by the game from the host's data: prefab "NativeAds".

Two canvases over everything else of a scene:
- "NativeAdCanvas" with ADCanvasInfo: the full card over a dimmed screen. ADCanvasInfo fits the
  canvas to the screen's shape (1024x576 matched on the height in landscape, 576x1024 on the
  width in portrait), so the card is laid out inside a 540x540 square.
- "IconAdCanvas" with ADCanvasIconInfo: the small card and the mini picture, on the house's
  1920x1080 canvas; the host's data anchors them to an edge or a corner. It carries the ad-icon
  switch AdShowIcon, off in the prefab: the main menu's instance turns it on, so the menu's icon
  shows only where the channel's configuration allows the advertisement icon.
Both views start hidden; the code shows them for an advertisement it can draw.

The menu also has the mask the host can order away ("abMask"): ad_mask().
"""
from scene_ui import tr, UI_LAYER, centred, fill_parent, image, rect, text

INK = "#3a2f25"
MUTED = "#7a6a58"
PAPER = "#fffaf0ff"
PICTURE = "#ffffffff"  # the pictures are drawn untinted


def _calls(*ops):
    return [{"target": "adViews", "component": "ADCanvasInfo", "op": op} for op in ops]


def _icon_calls(*ops):
    return [{"target": "iconAdViews", "component": "ADCanvasIconInfo", "op": op} for op in ops]


def _pressable(obj, on_click):
    """Makes a UI object (with its Image) a button."""
    for c in obj["components"]:
        if c["type"] == "Image":
            c["fields"]["takesPointer"] = True
    obj["components"].append({"type": "Button", "fields": {"onClick": on_click}})
    return obj


def _picture(name, rt, oid, on_click, video=False):
    obj = _pressable(image(name, rt, colour=PICTURE, oid=oid), on_click)
    if video:
        obj["components"].append({"type": "VideoPlayer", "fields": {"clip": "ad_preview", "length": 0,
                                                                   "playOnCreate": False, "isLooping": False}})
    return obj


def _group(name, oid, rt, children, colour="#00000000", on_click=None):
    obj = image(name, rt, colour=colour, oid=oid, active=False, children=children)
    return _pressable(obj, on_click) if on_click else obj


def _close_button(name, oid, icon_name, icon_oid, on_bg, on_close, icon_size):
    # The background is sized, placed and coloured by the advertisement's config; the round
    # icon inside it closes the card.
    icon = _pressable(image(icon_name, centred((0, 0), (icon_size, icon_size)), sprite="round_button",
                            colour="#3a3d42e0", oid=icon_oid,
                            children=[text("Cross", fill_parent(), "×", int(icon_size * 0.8), "#ffffffff")]),
                      on_close)
    return _pressable(image(name, rect((1, 1), (1, 1), pos=(0, 0), size=(64, 64), pivot=(1, 1)),
                            colour="#00ff2200", oid=oid, children=[icon]), on_bg)


def card_view():
    area = (480, 270)  # below the texts, above the button row
    three = [_picture("AdThreeImage%d" % i, rect((0.5, 0.5), (0.5, 0.5), pos=(x, 0), size=(150, 112)),
                      "adThree%d" % i, _calls("clickNativeBtn"))
             for i, x in enumerate((-160, 0, 160), start=1)]
    pictures = [
        _group("AdImageGroup", "adImageGroup", centred((0, -14), area), [
            _picture("AdImage", fill_parent(), "adImage", _calls("clickNativeBtn"))]),
        _group("AdVideoGroup", "adVideoGroup", centred((0, -14), area), [
            _picture("Advideo", fill_parent(), "adVideo", _calls("Func", "clickNativeBtn"), video=True)]),
        _group("AdSmallGroup", "adSmallGroup", centred((0, -14), area), [
            _picture("AdSmallImage", rect((0, 0.5), (0, 0.5), pos=(130, 0), size=(240, 180)), "adSmallImage",
                     _calls("clickNativeBtn")),
            text("AdSmallHint", rect((1, 0.5), (1, 0.5), pos=(-110, 0), size=(200, 180)), tr("ads.learn_more"), 22, MUTED)],
            colour="#f1ebdfff", on_click=_calls("clickNativeBtn")),
        # The group's own image takes the first picture too: a faint backdrop behind the three.
        _group("AdThreeGroup", "adThreeGroup", centred((0, -14), area), three, colour="#ffffff40",
               on_click=_calls("clickNativeBtn")),
    ]
    texts = _pressable(image("AdTextGroup", rect((0, 1), (1, 1), pos=(0, -52), size=(-40, 84)), colour="#00000000",
                             oid="adTextGroup", children=[
                                 text("AdTitle", rect((0, 1), (1, 1), pos=(0, -20), size=(0, 40)), "", 26, INK,
                                      align="MiddleLeft", cid="adTitle"),
                                 text("AdSourceText", rect((0, 0), (1, 0), pos=(0, 16), size=(0, 28)), "", 18, MUTED,
                                      align="MiddleLeft", cid="adSource")]),
                       _calls("clickNativeTextGroup"))
    tag = image("AdTag", rect((0, 0), (0, 0), pos=(50, 42), size=(64, 30)), colour="#3a3d4299",
                children=[text("Label", fill_parent(), tr("ads.badge"), 18, "#ffffffff")])
    cta = _pressable(image("AdBtn", rect((1, 0), (1, 0), pos=(-130, 42), size=(220, 56)), sprite="button",
                           colour="#e0a33aff", oid="adBtn", children=[
                               text("AdBtnText", fill_parent(), "", 24, "#ffffffff", cid="adBtnText")]),
                     _calls("onNativeDownload"))
    close = _close_button("AdCloseBtn", "adCloseBtn", "AdCloseIcon", "adCloseIcon", _calls("clickNativeCloseBg"),
                          _calls("onNativeClose"), 40)
    card = image("Card", centred((0, 0), (520, 470)), sprite="panel_wide", colour=PAPER,
                 children=[texts] + pictures + [tag, cta, close])
    root = image("NativeAd", fill_parent(), colour="#0b0f14b8", raycast=True, oid="nativeAd", active=False,
                 children=[card])
    views = {"type": "ADCanvasInfo", "id": "adViews", "fields": {
        "NativeAd": "nativeAd", "AdImageGroup": "adImageGroup", "AdImage": "adImage", "AdTextGroup": "adTextGroup",
        "AdSmallGroup": "adSmallGroup", "AdSmallImage": "adSmallImage", "AdThreeGroup": "adThreeGroup",
        "AdThreeImages": ["adThree1", "adThree2", "adThree3"], "AdVideoGroup": "adVideoGroup",
        "Advideo": "adVideo", "AdCloseBtn": "adCloseBtn", "AdCloseIcon": "adCloseIcon", "AdBtn": "adBtn",
        "AdBtnText": "adBtnText", "AdSourceText": "adSource", "AdTitle": "adTitle"}}
    return {"name": "NativeAdCanvas", "layer": UI_LAYER, "components": [
        {"type": "Canvas", "fields": {"layerOrder": 90}},
        {"type": "CanvasScaler", "fields": {"scaleMode": "FollowScreenSize", "referenceResolution": [1024, 576],
                                            "matchWidthOrHeight": 1}},
        views], "children": [root]}


def icon_view():
    area = centred((-140, 0), (170, 128))
    pictures = [
        _group("Icon_AdImageGroup", "iconImageGroup", area, [
            _picture("Icon_AdImage", fill_parent(), "iconImage", _icon_calls("clickNativeBtn"))]),
        _group("Icon_AdVideoGroup", "iconVideoGroup", area, [
            _picture("Icon_Advideo", fill_parent(), "iconVideo", _icon_calls("Func", "clickNativeBtn"), video=True)]),
        _group("Icon_AdSmallGroup", "iconSmallGroup", area, [
            _picture("Icon_AdSmallImage", centred((0, 0), (128, 96)), "iconSmallImage", _icon_calls("clickNativeBtn"))]),
        _group("Icon_AdThreeGroup", "iconThreeGroup", area, [
            _picture("Icon_AdThreeImage", fill_parent(), "iconThree1", _icon_calls("clickNativeBtn"))]),
    ]
    texts = _pressable(image("Icon_AdTextGroup", rect((1, 0.5), (1, 0.5), pos=(-140, 0), size=(250, 128)),
                             colour="#00000000", oid="iconTextGroup", children=[
                                 text("Icon_AdTitle", rect((0, 1), (1, 1), pos=(0, -34), size=(0, 60)), "", 30, INK,
                                      align="MiddleLeft", cid="iconTitle"),
                                 text("Icon_AdSourceText", rect((0, 0), (1, 0), pos=(0, 30), size=(0, 40)), "", 24,
                                      MUTED, align="MiddleLeft", cid="iconSource")]),
                       _icon_calls("clickNativeTextGroup"))
    close = _close_button("Icon_AdCloseBtn", "iconCloseBtn", "Icon_AdCloseIcon", "iconCloseIcon",
                          _icon_calls("clickNativeCloseBg"), _icon_calls("onNativeClose"), 44)
    card = image("Icon_NativeAd", centred((0, 0), (480, 170)), sprite="panel_wide", colour=PAPER, oid="iconNativeAd",
                 active=False, children=pictures + [texts, close])
    mini_close = _close_button("Icon_miniAdCloseBtn", "miniCloseBtn", "Icon_miniAdCloseIcon", "miniCloseIcon",
                               _icon_calls("clickNativeCloseBg"), _icon_calls("onNativeClose"), 44)
    mini = image("Icon_miniAD", centred((0, 0), (170, 170)), colour="#00000000", oid="miniAd", active=False, children=[
        _picture("Icon_miniAdImage", fill_parent(), "miniAdImage", _icon_calls("clickNativeBtn")), mini_close])
    group = image("Icon_NativeGroup", fill_parent(), colour="#00000000", oid="iconGroup", active=False,
                  children=[card, mini])
    views = {"type": "ADCanvasIconInfo", "id": "iconAdViews", "fields": {
        "Icon_NativeGroup": "iconGroup", "Icon_miniAD": "miniAd", "Icon_miniAdImage": "miniAdImage",
        "Icon_miniAdCloseBtn": "miniCloseBtn", "Icon_miniAdCloseIcon": "miniCloseIcon",
        "Icon_NativeAd": "iconNativeAd", "Icon_AdImageGroup": "iconImageGroup", "Icon_AdImage": "iconImage",
        "Icon_AdTextGroup": "iconTextGroup", "Icon_AdSmallGroup": "iconSmallGroup",
        "Icon_AdSmallImage": "iconSmallImage", "Icon_AdThreeGroup": "iconThreeGroup",
        "Icon_AdThreeImages": ["iconThree1"], "Icon_AdVideoGroup": "iconVideoGroup", "Icon_Advideo": "iconVideo",
        "Icon_AdCloseBtn": "iconCloseBtn", "Icon_AdCloseIcon": "iconCloseIcon", "Icon_AdSourceText": "iconSource",
        "Icon_AdTitle": "iconTitle"}}
    switch = {"type": "AdShowIcon", "enabled": False}
    return {"name": "IconAdCanvas", "id": "iconAdCanvas", "layer": UI_LAYER, "components": [
        {"type": "Canvas", "fields": {"layerOrder": 80}},
        {"type": "CanvasScaler", "fields": {"scaleMode": "FollowScreenSize", "referenceResolution": [1920, 1080],
                                            "matchWidthOrHeight": 0.5}},
        views, switch], "children": [group]}


def ad_prefabs():
    """Prefab files of this module: {name: content}."""
    return {"NativeAds": {"root": {"name": "NativeAds", "children": [icon_view(), card_view()]}}}


def ad_views(icon_switch=False):
    """The instance a scene adds to its objects; `icon_switch` lets the channel's configuration
    decide whether the icon view shows at all (read once, on the scene's first frame)."""
    instance = {"prefab": "NativeAds", "name": "NativeAds"}
    if icon_switch:
        instance["overrides"] = [{"target": "iconAdCanvas", "component": "AdShowIcon", "enabled": True}]
    return instance


def ad_mask():
    """The mask the host can order away: a veil over the whole menu, hidden by JADMask on its
    first frame and again whenever the host sends "abMask"."""
    # It takes no taps: a press on the menu's first frame, before the mask is gone, reaches the menu.
    view = image("AdMaskView", fill_parent(), colour="#0b0f14b8", oid="adMaskView")
    return {"name": "AdMaskCanvas", "layer": UI_LAYER, "components": [
        {"type": "Canvas", "fields": {"layerOrder": 95}},
        {"type": "CanvasScaler", "fields": {"scaleMode": "FollowScreenSize", "referenceResolution": [1920, 1080],
                                            "matchWidthOrHeight": 0.5}},
        {"type": "JADMask", "fields": {"View": "adMaskView"}}], "children": [view]}
