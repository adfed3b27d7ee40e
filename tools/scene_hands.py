"""The left-handed controls of the gameplay scene: which parts of the HUD the HandedControls
component mirrors when the player chose 左手模式 ("lefthanded" = 1).

The stick goes under the right thumb; the action buttons, the map's zoom and view buttons and
the tutorial's picture of the stick go to the other side. The rest of the HUD (the top bars, the
pause and map buttons, the dialogs) is the same for either hand.
"""
from scene_ui import tr

MIRRORED = ["MoveStick", "PennyButton", "GarbageOpenButton", "ActionButton", "StickPicture",
            "MapPicture", "MapZoomInButton", "MapZoomOutButton", "MapLocateButton", "MapViewButton",
            "ViewpointButton1", "ViewpointButton2", "ViewpointButton3"]
STICKS = ["MoveStick"]
# Drag pads whose area is a fraction of the screen. The map's picture is not one: its pad reads
# inside its own rectangle, which is mirrored with the elements above.
PADS = []


def _walk(objects):
    for o in objects:
        yield o
        yield from _walk(o.get("children", []))


def _id_of(objects, name):
    found = [o for o in _walk(objects) if o.get("name") == name]
    if len(found) != 1:
        raise SystemExit("scene_hands: %d objects named %s in the gameplay scene" % (len(found), name))
    o = found[0]
    if "id" not in o:
        o["id"] = name[0].lower() + name[1:]
    return o["id"]


def install_handed_controls(scene):
    objects = scene["objects"]
    objects.append({"name": "HandedControls", "id": "handedControls", "components": [
        {"type": "HandedControls", "fields": {
            "elements": [_id_of(objects, n) for n in MIRRORED],
            "sticks": [_id_of(objects, n) for n in STICKS],
            "pads": [_id_of(objects, n) for n in PADS],
            "walkHint": _id_of(objects, "Walk"),
            "leftHandedWalkHint": tr("tutorial.walk_left")}}]})
