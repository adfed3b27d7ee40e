"""The gameplay scene's map view and city viewpoints.

- "MapRig", a child of the player: MapCamera with an orthographic camera looking straight down
  from 50 m above him (the map turns with him, his heading up). It draws only while the map is
  open. A red marker above him ("MapMarker", layer MAP_LAYER) shows him on the map; the other
  cameras leave that layer out.
- "ViewpointRig": CameraViewGamepLay glides between three authored views of the district; its
  camera ("ViewpointLens") draws in the map's place while a view is chosen.
- The objective pointer goes into "PointerLayer", which the map hides while it is open: the HUD
  is drawn over the map's picture, and the pointer's pin and distance would land on it. The day
  shows and hides the pointer itself inside the layer, so closing the map gives back its choice.
- The HUD part, map_hud(), is all in one place: the map button under the clock and cash, and
  the map view. Its picture ("MapPicture") is a UI rectangle: RectViewport gives both cameras
  their viewport from it, and its DragPad reads drags inside it, so the picture, the frame and
  the buttons around it agree on every screen shape and inside the safe area. It spans the
  middle of a landscape screen's width (the whole width of a portrait one) and stands above the
  move stick's reach (either hand) up to under the top row.

The zoom buttons are labelled by what the player sees: MapCamera.ZoomIn grows the orthographic
size (more of the city, smaller), so "缩小" is bound to ZoomIn and "放大" to ZoomOut.
"""
from scene_pause import STICK_ANCHOR
from scene_ui import tr, UI_LAYER, back_key, button, image, rect, text

MAP_LAYER = 9
INK = "#ffffff"
# The picture: across 0.22..0.78 of the width less 60 units a side, so that on a 4:3 tablet its
# title bar still clears the needs bars (which end 370 units from the left) and the wanted stars;
# its foot clear of the stick's 280-unit square (whose top is 140 above STICK_ANCHOR's height) by
# the frame's 12 and a gap of 16; its head at 0.78 of the height, under the top row.
PICTURE_X = (0.22, 0.78)
PICTURE_INSET = 60
# On a portrait screen the top row lies far above the picture's head, so the picture takes the
# whole width less this margin a side (TallScreenAnchors); its height is found as above.
TALL_MARGIN = 40
PICTURE_TOP = 0.78
PICTURE_FOOT = 140 + 12 + 16
FIRST_HALF_HEIGHT = 24  # the map camera's half height at the first zoom, metres


def _call(target, component, op, arg=None):
    c = {"target": target, "component": component, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def _map(op):
    return _call("mapRig", "MapCamera", op)


def map_rig():
    return {"name": "MapRig", "id": "mapRig", "rotation": [90, 0, 0], "position": [0, 50, 0], "components": [
        # Its viewport comes from the picture's rectangle (RectViewport on MapPicture).
        {"type": "Camera", "enabled": False, "fields": {
            "projection": "Orthographic", "viewHalfHeight": FIRST_HALF_HEIGHT, "nearClip": 1, "farClip": 120,
            "depth": 5, "backgroundColor": "#3a3d42"}},
        {"type": "MapCamera", "fields": {"mapCamera": "mapRig", "sensitivity": 0.5, "speed": 0.25,
                                         "smooth": True}},
        {"type": "PanelSwitch", "fields": {"panel": "pointerLayer"}}]}


def map_marker():
    # Flat, 10 m above him: below the map camera, out of the follow camera's sight anyway.
    return {"name": "MapMarker", "layer": MAP_LAYER, "position": [0, 10, 0], "children": [
        {"name": "Disc", "layer": MAP_LAYER, "scale": [3.2, 0.1, 3.2], "components": [
            {"type": "ShapeRenderer", "fields": {"primitive": "Cylinder", "color": "#e53935", "lit": False}}]},
        {"name": "Heading", "layer": MAP_LAYER, "position": [0, 0.1, 2.2], "scale": [0.9, 0.1, 2.0], "components": [
            {"type": "ShapeRenderer", "fields": {"primitive": "Box", "color": "#ffffff", "lit": False}}]}]}


# Three views of the district: over the south-west corner towards the centre, along the east
# street, and high above the middle.
VIEWPOINTS = [
    (tr("map.view_park"), [-62, 34, -62], [22, 45, 0]),
    (tr("map.view_east"), [66, 16, 2], [14, -90, 0]),
    (tr("map.view_above"), [0, 78, -24], [72, 0, 0]),
]


def viewpoint_rig():
    first = VIEWPOINTS[0]
    return {"name": "ViewpointRig", "id": "viewpointRig", "position": first[1], "rotation": first[2],
            "components": [
                {"type": "CameraViewGamepLay", "fields": {
                    "views": ["viewpoint%d" % i for i in range(len(VIEWPOINTS))], "transitionSpeed": 2.5}},
                {"type": "PanelSwitch", "fields": {"panel": "viewpointLens"}}],
            "children": [
                {"name": "ViewpointLens", "id": "viewpointLens", "active": False, "components": [
                    {"type": "Camera", "fields": {
                        "fieldOfView": 50, "nearClip": 0.5, "farClip": 400, "depth": 6, "backgroundColor": "#a9c7e0",
                        "drawnLayers": -1 - (1 << MAP_LAYER)}}]}]}


def viewpoints():
    return [{"name": "Viewpoint%d" % (i + 1), "id": "viewpoint%d" % i, "position": pos, "rotation": rot}
            for i, (_, pos, rot) in enumerate(VIEWPOINTS)]


def _round(name, anchor, pos, label, on_click, colour="#2b3440dd"):
    return button(name, rect(anchor, anchor, pos=pos, size=(104, 104)), label, on_click, colour=colour,
                  sprite="round_button", label_size=44)


def map_view():
    frame = "#f4ecdcff"
    edges = [  # a frame just outside the picture
        image("FrameTop", rect((0, 1), (1, 1), pos=(0, 6), size=(24, 12)), colour=frame),
        image("FrameBottom", rect((0, 0), (1, 0), pos=(0, -6), size=(24, 12)), colour=frame),
        image("FrameLeft", rect((0, 0), (0, 1), pos=(-6, 0), size=(12, 0)), colour=frame),
        image("FrameRight", rect((1, 0), (1, 1), pos=(6, 0), size=(12, 0)), colour=frame),
    ]
    close = button("MapCloseButton", rect((1, 0.5), (1, 0.5), pos=(-60, 0), size=(104, 64)), tr("common.close"),
                   [_map("CloseMap"), _call("viewpointRig", "PanelSwitch", "Close"),
                    _call("mapControls", "PanelSwitch", "Close"), _call("mapRig", "PanelSwitch", "Open")],
                   colour="#b0563f", label_size=32, oid="mapCloseButton")
    # The title keeps to the middle, clear of the close button at the bar's end.
    title = image("MapTitleBar", rect((0, 1), (1, 1), pos=(0, 44), size=(24, 76)), colour="#2b3440dd",
                  children=[text("MapTitle", rect((0, 0), (1, 1), size=(-260, 0)), tr("map.title"), 40, INK), close])
    # The zoom buttons down the picture's right side, the views down its left: both lie on the
    # picture, whose own buttons take a tap without panning it.
    zoom = [
        _round("MapZoomInButton", (1, 0.5), (-70, 130), "+", [_map("ZoomOut")]),
        _round("MapZoomOutButton", (1, 0.5), (-70, 10), "−", [_map("ZoomIn")]),
        _round("MapLocateButton", (1, 0.5), (-70, -110), "◎", [_map("FindCurrentLocation")]),
    ]
    def view_slot(i):
        return rect((0, 0.5), (0, 0.5), pos=(76, 132 - 88 * i), size=(120, 80))
    views = [button("MapViewButton", view_slot(0), tr("map.button"),
                    [_call("viewpointRig", "PanelSwitch", "Close")], colour="#5f8a8b", label_size=34)]
    for i, (label, _, _) in enumerate(VIEWPOINTS):
        views.append(button("ViewpointButton%d" % (i + 1), view_slot(i + 1),
                            label, [_call("viewpointRig", "CameraViewGamepLay", "MoveToTarget", i),
                                    _call("viewpointRig", "PanelSwitch", "Open")],
                            colour="#6b7a8f", label_size=34))
    # Dragging the picture pans the map (no stick drawn over it). A drag is counted in the
    # picture's heights, which show 2 x FIRST_HALF_HEIGHT m at the first zoom; MapCamera moves
    # `sensitivity` m per unit of axis, so the city follows the finger.
    follow = 2 * FIRST_HALF_HEIGHT / 0.5
    picture = {"name": "MapPicture", "layer": UI_LAYER, "components": [
        rect((PICTURE_X[0], STICK_ANCHOR[1]), (PICTURE_X[1], PICTURE_TOP), pos=(0, PICTURE_FOOT / 2),
             size=(-2 * PICTURE_INSET, -PICTURE_FOOT)),
        # Placed before the cameras read it: the same for either hand, so the mirror needs no say.
        {"type": "TallScreenAnchors", "fields": {
            "anchorMin": [0, STICK_ANCHOR[1]], "anchorMax": [1, PICTURE_TOP],
            "anchoredPosition": [0, PICTURE_FOOT / 2], "sizeOffset": [-2 * TALL_MARGIN, -PICTURE_FOOT]}},
        {"type": "RectViewport", "fields": {"cameras": ["mapRig", "viewpointLens"]}},
        {"type": "DragPad", "fields": {
            # Finger right: the camera goes the other way, along its local -x ("Map Y");
            # finger up: it goes down the picture, its local -z, which is +"Map X".
            "horizontalAxis": "Map Y", "verticalAxis": "Map X", "scale": [-follow, follow]}}],
        "children": edges + [title] + zoom + views}
    # The back key leaves the map as its close button does, not into the pause dialog.
    return back_key({"name": "MapView", "id": "mapView", "layer": UI_LAYER, "active": False,
                     "components": [rect((0, 0), (1, 1))], "children": [picture]}, "mapCloseButton")


def map_hud():
    """The HUD's map button and the map view it opens; both go into the HUD canvas together."""
    # Under the pause button, in the column of round buttons at the top right.
    opener = button("MapButton", rect((1, 1), (1, 1), pos=(-24, -172), size=(96, 80), pivot=(1, 1)), tr("map.button"),
                    [_map("ShowMap"), _call("mapControls", "PanelSwitch", "Open"),
                     _call("mapRig", "PanelSwitch", "Close")], colour="#2b3440cc",
                    label_size=32)
    return [opener, {"name": "MapControls", "id": "mapControls", "layer": UI_LAYER,
                     "components": [rect((0, 0), (1, 1)), {"type": "PanelSwitch", "fields": {"panel": "mapView"}}],
                     "children": [map_view()]}]


def install_map(scene):
    """Adds the map and the viewpoints to the gameplay scene's objects."""
    objects = scene["objects"]
    by_name = {o.get("name"): o for o in objects}
    player = by_name["Player"]
    player.setdefault("children", []).extend([map_rig(), map_marker()])
    # The follow camera leaves the map's marker to the map.
    for c in by_name["PlayerCamera"]["components"]:
        if c["type"] == "Camera":
            c["fields"]["drawnLayers"] = -1 - (1 << MAP_LAYER)
    objects.extend(viewpoints() + [viewpoint_rig()])
    hud = by_name["HUD"]["children"]
    at = next(i for i, o in enumerate(hud) if o.get("name") == "ObjectivePointer")
    hud[at] = {"name": "PointerLayer", "id": "pointerLayer", "layer": UI_LAYER,
               "components": [rect((0, 0), (1, 1))], "children": [hud[at]]}
    at = next((i for i, o in enumerate(hud) if o.get("name") in ("HudMessages", "ObjectiveDialog", "PauseDialog")),
              len(hud))
    hud[at:at] = map_hud()
