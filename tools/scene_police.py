"""The police of the gameplay scene: policemen standing and patrolling the district, the
container that summons them, and what summons them.

A pedestrian that the player bumps into screams, runs, and calls the police: the bump volumes of
the district's walkers also call their walker's `PoliceWitness`, which summons the policeman
nearest to the player (who then hunts him for the rest of the day, lighting a wanted star) and
says so on the HUD.

`add_to_district(root)` hooks the summons onto the walkers of the District prefab;
`add_to_gameplay(objects)` adds the policemen and the container to the scene's object list made
by make_scenes.py and points the registry at the container.
"""
from scene_anim import arm, leg, walker_components
import math

from scene_ui import tr

POLICE_BLUE = "#1f3a93"
POLICE_DARK = "#16295e"
CAP_WHITE = "#f4f4f4"
SKIN = ["#e0ac69", "#c68642", "#f0c8a0", "#8d5524"]
CURB = 0.15
PEDESTRIAN_LAYER = 9      # walkers and policemen (the car detector ignores this layer)

# Where they stand or walk, on the sidewalks by the kerb (x, z); a patrol walks to and fro
# between its two points. Kept clear of the begging spots and the days' starts.
POSTS = [
    ("Standing", [(34.6, 20.0)]),
    ("Standing", [(-20.0, -34.6)]),
    ("Patrol", [(-45.4, 10.0), (-45.4, 30.0)]),
    ("Patrol", [(10.0, -45.4), (30.0, -45.4)]),
    ("Patrol", [(45.4, -30.0), (45.4, -10.0)]),
]
SUMMONED = tr("police.called")


def _shape(name, primitive, colour, position, scale):
    return {"name": name, "position": list(position), "scale": list(scale),
            "components": [{"type": "ShapeRenderer", "fields": {"primitive": primitive, "color": colour, "lit": True}}]}


def officer_model(skin):
    # Legs and arms on joints, swung by the walk cycle (scene_anim).
    return [leg("L", -0.11, POLICE_DARK, "#111111", width=0.21), leg("R", 0.11, POLICE_DARK, "#111111", width=0.21),
            _shape("Body", "Capsule", POLICE_BLUE, (0, 1.25, 0), (0.54, 0.42, 0.38)),
            arm("L", -0.34, POLICE_BLUE, skin), arm("R", 0.34, POLICE_BLUE, skin),
            _shape("Badge", "Box", "#f5d76e", (0.12, 1.42, 0.19), (0.09, 0.09, 0.02)),
            _shape("Head", "Sphere", skin, (0, 1.78, 0), (0.28, 0.3, 0.28)),
            _shape("Cap", "Cylinder", CAP_WHITE, (0, 1.95, 0), (0.33, 0.06, 0.33)),
            _shape("Peak", "Box", "#111111", (0, 1.9, 0.16), (0.26, 0.03, 0.12))]


def _facing(frm, to):
    return round(math.degrees(math.atan2(to[0] - frm[0], to[1] - frm[1])), 1) % 360


def policemen():
    roots = []
    ids = []
    for i, (kind, points) in enumerate(POSTS):
        oid = "policeman%d" % (i + 1)
        ids.append(oid)
        x, z = points[0]
        waypoints = []
        if kind == "Patrol":
            for k, (px, pz) in enumerate(points):
                wid = "%sPost%d" % (oid, k + 1)
                roots.append({"name": "PatrolPoint", "id": wid, "position": [px, CURB, pz]})
                waypoints.append(wid)
            yaw = _facing(points[0], points[1])
        else:
            # Looking out over the street.
            yaw = 90 if abs(x) > abs(z) and x > 0 else 270 if abs(x) > abs(z) else 0 if z > 0 else 180
        roots.append({"name": "Policeman%d" % (i + 1), "id": oid, "tag": "Enemy", "layer": PEDESTRIAN_LAYER,
                      "position": [x, CURB, z], "rotation": [0, yaw, 0], "components": [
                          {"type": "AiController", "fields": {
                              "waypoints": waypoints, "patrolSpeed": 0.8, "chaseSpeed": 3.2,
                              "attackDistance": 1.4, "attackDamage": 10, "attackCooldown": 1.5}},
                          {"type": "PoliceMan"}] + walker_components(oid, stride=0.9),
                      "children": officer_model(SKIN[i % len(SKIN)])})
    container = {"name": "PoliceContainer", "id": "police", "components": [
        {"type": "PoliceContainer", "fields": {"tpsControler": "player", "policeMen": ids}}]}
    return [{"name": "Police", "children": roots}, container]


def _walk(objects):
    for o in objects:
        yield o
        yield from _walk(o.get("children", []))


def add_to_district(root):
    """The district's walkers: on the pedestrians' layer, and a walker with a bump volume calls
    the police when the player walks into him (the volume's startle binding names the walker)."""
    walkers = {}
    for o in _walk([root]):
        if any(c.get("type") == "CivilianPeople" for c in o.get("components", [])):
            o.setdefault("layer", PEDESTRIAN_LAYER)
            walkers[o.get("id")] = o
    for o in _walk([root]):
        for c in o.get("components", []):
            if c.get("type") != "BumpTrigger":
                continue
            startle = next(b for b in c["fields"]["onBump"] if b["op"] == "CivilianStart_Running")
            walker = walkers[startle["target"]]
            walker["components"].append({"type": "PoliceWitness", "fields": {"message": SUMMONED}})
            c["fields"]["onBump"].append({"target": startle["target"], "component": "PoliceWitness", "op": "CallPolice"})


def add_to_gameplay(objects):
    objects.extend(policemen())
    for o in _walk(objects):
        for c in o.get("components", []):
            if c.get("type") == "GameManager":
                c["fields"]["_policeContainerScript"] = "police"
