"""The loading panel, the same in every scene that changes scenes behind one.

`loading_panel()` gives the panel object for a canvas (put it last among the canvas's children,
so it covers everything). It carries `LoadingScript` with the component id `component_id`;
point a registry or a menu at that id. `scene_name` is the scene the panel loads once shown:
leave it empty where the buttons that show the panel set it first (the pause menu), or where
the panel only covers a load someone else starts (the results panel).
"""
from scene_ui import tr, bleed_fill, centred, image, text

LOADING_STRINGS = [tr("loading.line1"), tr("loading.line2"), tr("loading.line3"), tr("loading.line4"), tr("loading.line5")]


def loading_panel(oid="loadingPanel", component_id="loadingScript", scene_name="", strings=None, delay=0.6):
    strings = LOADING_STRINGS if strings is None else strings
    panel = image("LoadingPanel", bleed_fill(), colour="#141a21ff", raycast=True, oid=oid, active=False, children=[
            text("Title", centred((0, 160), (900, 110)), tr("loading.title"), 72, "#f3e9d2"),
            text("Message", centred((0, 30), (900, 100)), strings[0] if strings else "", 40, "#c9bfa8",
                 oid=oid + "Message"),
            image("BarBack", centred((0, -80), (900, 44)), sprite="bar", colour="#0b0f14ff", children=[
                image("BarFill", centred((0, 0), (884, 30)), sprite="bar", colour="#e0a33a", fill=0.0,
                      oid=oid + "Bar")]),
            text("Percentage", centred((0, -160), (400, 70)), "0%", 48, "#ffffffff", oid=oid + "Percentage")])
    panel["components"].append({"type": "LoadingScript", "id": component_id, "fields": {
        "loadingText": oid + "Message", "Percentage_Text": oid + "Percentage", "progressBar": oid + "Bar",
        "loadingStrings": list(strings), "stringCounter": 0, "textChangeDelay": delay, "SceneName": scene_name,
        "onShown": [{"target": component_id, "op": "LoadRequired_Scene"}]}})
    return panel
