"""The traffic of the gameplay scene: cars on loops round the district's four central blocks,
which between them drive every street of the district in both directions, and the volume round
the player that the cars stop for.

A car (prefab `Car`) drives on the right, round its block, turning right at every corner: the
block is always on its right, so the loops never cross. Its body (tag "civiliancar", layer 17)
is solid; its trigger volume, ahead of the body, stops it for the player's car detector, an
"Enemy" (the policemen) or another car. Its wheels spin about their axles while it drives.

`add_to_gameplay(objects)` adds the cars, puts the player on his layer and gives him the
detector (tag "cardetector", layer 16).
"""
import math

CURB = 0.15
PLAYER_LAYER = 8
DETECTOR_LAYER = 16
CAR_BODY_LAYER = 17
BLOCKS = [(-20.0, -20.0), (20.0, -20.0), (20.0, 20.0), (-20.0, 20.0)]
KERB = 15.0            # from a block's centre to its kerb
LANE = 17.5            # from a block's centre to the middle of the lane next to it
CARS_PER_LOOP = 2
SPEED = 6.0            # metres per second
WHEEL_RADIUS = 0.36
TYRE_SPEED = round(math.degrees(SPEED / WHEEL_RADIUS))   # degrees per second about the axle
BODY_COLOURS = ["#c0392b", "#f1c40f", "#ecf0f1", "#2e6fd8", "#e67e22", "#16a085", "#8e44ad", "#7f8c8d"]
DRIVERS = ["Male", "Female", "NotSure"]


def _shape(name, primitive, colour, position, scale, rotation=None):
    obj = {"name": name, "position": list(position), "scale": list(scale),
           "components": [{"type": "ShapeRenderer", "fields": {"primitive": primitive, "color": colour, "lit": True}}]}
    if rotation:
        obj["rotation"] = list(rotation)
    return obj


def wheel(name, x, z):
    # The spinner turns about its local x, the axle; the tyre inside it lies on its side.
    return {"name": name, "id": name[0].lower() + name[1:], "position": [x, WHEEL_RADIUS, z], "components": [
        {"type": "RotateObject", "fields": {"rotationSpeed": [0, 0, 0], "rotating": False}}], "children": [
        _shape("Tyre", "Cylinder", "#151515", (0, 0, 0), (WHEEL_RADIUS * 2, 0.12, WHEEL_RADIUS * 2), rotation=(0, 0, 90)),
        _shape("Hub", "Cylinder", "#9aa0a6", (0, 0, 0), (0.3, 0.13, 0.3), rotation=(0, 0, 90))]}


def car_prefab():
    wheels = [wheel("WheelFL", -0.86, 1.3), wheel("WheelFR", 0.86, 1.3), wheel("WheelRL", -0.86, -1.3),
              wheel("WheelRR", 0.86, -1.3)]
    body = {"name": "Body", "id": "body", "tag": "civiliancar", "layer": CAR_BODY_LAYER, "components": [
        {"type": "BoxCollider", "fields": {"size": [1.8, 1.4, 4.2], "center": [0, 0.85, 0]}}], "children": [
        dict(_shape("Shell", "Box", "#c0392b", (0, 0.7, 0), (1.8, 0.7, 4.2)), id="shell"),
        _shape("Cabin", "Box", "#2b3440", (0, 1.3, -0.3), (1.6, 0.6, 2.2)),
        _shape("Windscreen", "Box", "#9fc4dd", (0, 1.3, 0.81), (1.5, 0.5, 0.04)),
        _shape("LightL", "Box", "#fff6c8", (-0.6, 0.75, 2.11), (0.3, 0.15, 0.02)),
        _shape("LightR", "Box", "#fff6c8", (0.6, 0.75, 2.11), (0.3, 0.15, 0.02)),
        _shape("TailL", "Box", "#a31515", (-0.65, 0.8, -2.11), (0.3, 0.12, 0.02)),
        _shape("TailR", "Box", "#a31515", (0.65, 0.8, -2.11), (0.3, 0.12, 0.02))]}
    return {"root": {"name": "Car", "components": [
        {"type": "MovingBody"},
        # The volume ahead of the bonnet: what is inside it stops the car.
        {"type": "BoxCollider", "id": "volume", "fields": {"isTrigger": True, "size": [2.2, 2.0, 4.0], "center": [0, 1.0, 4.3]}},
        {"type": "PathFollower", "fields": {"speed": SPEED, "endMode": "Loop", "faceDirection": True}},
        {"type": "AudioSource", "fields": {"playOnCreate": False}},
        {"type": "CivilianCar", "id": "car", "fields": {
            "hornClip": "sounds/horn.wav", "driverVocal": "sounds/shout.wav",
            "wheelRotation": [w["id"] for w in wheels], "TyreSpeed": TYRE_SPEED}}],
        "children": [body] + wheels}}


def loop_points(bx, bz):
    """The lane round a block, the block on the driver's right: north up the west side, east
    along the north side, south down the east side, west along the south side, with a quarter
    circle round each kerb corner."""
    radius = LANE - KERB
    points = []
    # Each corner of travel, and the direction (from the kerb corner) where the car comes in.
    for (cx, cz), arrive in [((-1, 1), math.pi), ((1, 1), math.pi / 2), ((1, -1), 0.0), ((-1, -1), -math.pi / 2)]:
        kx, kz = bx + cx * KERB, bz + cz * KERB
        for k in range(4):
            angle = arrive - (k / 3.0) * math.pi / 2
            points.append([round(kx + radius * math.cos(angle), 2), 0.0, round(kz + radius * math.sin(angle), 2)])
    return points


def cars():
    roots = []
    n = 0
    for b, (bx, bz) in enumerate(BLOCKS):
        points = loop_points(bx, bz)
        for k in range(CARS_PER_LOOP):
            start = (k * len(points)) // CARS_PER_LOOP + b * 2
            ordered = points[start:] + points[:start]
            colour = BODY_COLOURS[n % len(BODY_COLOURS)]
            fields = {"driverGender": DRIVERS[n % len(DRIVERS)]}
            if n % 4 == 3:
                fields["driverVocal"] = None   # a quiet driver: the horn only
            roots.append({"prefab": "Car", "name": "Car%d" % (n + 1), "id": "car%d" % (n + 1),
                          "position": ordered[0], "overrides": [
                              {"component": "PathFollower", "fields": {"points": ordered}},
                              {"target": "car", "component": "CivilianCar", "fields": fields},
                              {"target": "shell", "component": "ShapeRenderer", "fields": {"color": colour}}]})
            n += 1
    return {"name": "Traffic", "children": roots}


def detector():
    return {"name": "CarDetector", "tag": "cardetector", "layer": DETECTOR_LAYER, "position": [0, 0.9, 0], "components": [
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 1.0}},
        {"type": "CarDetector"}]}


def add_to_gameplay(objects):
    objects.append(cars())
    player = next(o for o in objects if o.get("id") == "player")
    player["layer"] = PLAYER_LAYER
    player.setdefault("children", []).append(detector())
