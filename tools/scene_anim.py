"""People that move their limbs: the figures of the player and the walkers, built with joints
(hips, shoulders) that clips can turn, and the clips that turn them (assets/anim/*.json).

A joint is an empty object at the pivot; the visible shape hangs below it. The player has two
joints per limb: the outer one (Hip, Shoulder) holds a pose (sitting, lying), the inner one
(Leg, Arm) swings while he walks, so a held pose and the walk never write the same transform.
"""

SKIN = "#d9a27a"


def shape(name, primitive, colour, position, scale, rotation=None):
    obj = {"name": name, "position": list(position), "scale": list(scale),
           "components": [{"type": "ShapeRenderer", "fields": {"primitive": primitive, "color": colour, "lit": True}}]}
    if rotation:
        obj["rotation"] = list(rotation)
    return obj


def joint(name, position, children):
    return {"name": name, "position": list(position), "children": children}


def leg(side, x, trousers, shoes, width=0.2):
    return joint("Leg" + side, (x, 0.9, 0), [
        shape("Trouser", "Box", trousers, (0, -0.45, 0), (width, 0.9, 0.24)),
        shape("Shoe", "Box", shoes, (0, -0.85, 0.05), (width + 0.03, 0.1, 0.34))])


def arm(side, x, sleeve, skin, top=1.5, length=0.62):
    return joint("Arm" + side, (x, top, 0), [
        shape("Sleeve", "Capsule", sleeve, (0, -length / 2, 0), (0.15, length / 2, 0.15)),
        shape("Palm", "Sphere", skin, (0, -length - 0.02, 0), (0.12, 0.12, 0.12))])


def walker_figure(shirt, trousers, skin):
    """A passer-by: two legs and two arms on joints, a body and a head."""
    return [leg("L", -0.11, trousers, "#2b2622"), leg("R", 0.11, trousers, "#2b2622"),
            shape("Body", "Capsule", shirt, (0, 1.25, 0), (0.5, 0.4, 0.36)),
            arm("L", -0.32, shirt, skin), arm("R", 0.32, shirt, skin),
            shape("Head", "Sphere", skin, (0, 1.78, 0), (0.28, 0.3, 0.28))]


def walker_components(oid, stride=0.75):
    """The clip and the cycle that swing a walker's limbs at its pace."""
    return [{"type": "Animation", "id": oid + "Walk", "fields": {"clip": "anim/walk.json", "playOnStart": False}},
            {"type": "WalkCycle", "fields": {"animation": oid + "Walk", "strideSpeed": stride}}]


def player_body(coat):
    """The player under his Model: a Body that sits down, hips and shoulders that hold poses, and
    legs and arms that swing."""
    hip = lambda side, x: joint("Hip" + side, (x, 0.9, 0), [
        joint("Leg" + side, (0, 0, 0), [
            shape("Trouser", "Box", "#2f3136", (0, -0.45, 0), (0.22, 0.9, 0.26)),
            shape("Shoe", "Box", "#1e1a17", (0, -0.85, 0.05), (0.25, 0.1, 0.36))])])
    shoulder = lambda side, x: joint("Shoulder" + side, (x, 1.52, 0), [
        joint("Arm" + side, (0, 0, 0), [
            shape("Sleeve", "Capsule", coat, (0, -0.3, 0), (0.16, 0.32, 0.16)),
            shape("Palm", "Sphere", SKIN, (0, -0.64, 0), (0.13, 0.13, 0.13))])])
    return {"name": "Body", "children": [
        hip("L", -0.13), hip("R", 0.13),
        shape("Coat", "Capsule", coat, (0, 1.25, 0), (0.56, 0.42, 0.4)),
        shoulder("L", -0.36), shoulder("R", 0.36),
        shape("Scarf", "Box", "#8b2e2e", (0, 1.62, 0), (0.36, 0.08, 0.3)),
        shape("Head", "Sphere", SKIN, (0, 1.8, 0), (0.3, 0.32, 0.3)),
        shape("Beanie", "Sphere", "#4a4e57", (0, 1.9, -0.01), (0.32, 0.2, 0.32))]}


# --- clips ----------------------------------------------------------------------------------

WALK_LENGTH = 0.9     # one stride of each leg
LEG_SWING = 28
ARM_SWING = 22


def swing(path, amplitude, phase=1):
    a = amplitude * phase
    q = WALK_LENGTH / 4
    return {"path": path, "property": "localEulerAngles.x", "interpolation": "smooth",
            "keys": [[0, 0], [q, -a], [2 * q, 0], [3 * q, a], [WALK_LENGTH, 0]]}


def walk_clip(name="walk", legs="", arms=""):
    """Legs and arms swing in opposite pairs; the clip starts and ends on the rest pose.
    `legs` / `arms` lead from the animated object to the joint above each limb ("Body/Hip")."""
    path = lambda lead, limb, side: (lead + side + "/" if lead else "") + limb + side
    return {"name": name, "length": WALK_LENGTH, "wrapMode": "loop", "curves": [
        swing(path(legs, "Leg", "L"), LEG_SWING), swing(path(legs, "Leg", "R"), LEG_SWING, -1),
        swing(path(arms, "Arm", "L"), ARM_SWING, -1), swing(path(arms, "Arm", "R"), ARM_SWING)]}


def sit_clip():
    # Down onto the cardboard with his legs out in front of him and his hands in his lap.
    return {"name": "sit", "length": 0.6, "wrapMode": "once", "curves": [
        {"path": "Body", "property": "localPosition.y", "interpolation": "smooth", "keys": [[0, 0], [0.6, -0.76]]},
        {"path": "Body/HipL", "property": "localEulerAngles.x", "interpolation": "smooth", "keys": [[0, 0], [0.6, -84]]},
        {"path": "Body/HipR", "property": "localEulerAngles.x", "interpolation": "smooth", "keys": [[0, 0], [0.6, -78]]},
        {"path": "Body/ShoulderL", "property": "localEulerAngles.x", "interpolation": "smooth", "keys": [[0, 0], [0.6, -38]]},
        {"path": "Body/ShoulderR", "property": "localEulerAngles.x", "interpolation": "smooth", "keys": [[0, 0], [0.6, -38]]}]}


def stand_clip():
    # Upright: what the hips, shoulders and body hold whenever he is not sitting.
    return {"name": "stand", "length": 0.1, "wrapMode": "once", "curves": [
        {"path": "Body", "property": "localPosition.y", "keys": [[0, 0]]},
        {"path": "Body/HipL", "property": "localEulerAngles.x", "keys": [[0, 0]]},
        {"path": "Body/HipR", "property": "localEulerAngles.x", "keys": [[0, 0]]},
        {"path": "Body/ShoulderL", "property": "localEulerAngles.x", "keys": [[0, 0]]},
        {"path": "Body/ShoulderR", "property": "localEulerAngles.x", "keys": [[0, 0]]}]}


def give_clip():
    # The passer-by holds his hand out with the coin.
    return {"name": "give", "length": 0.4, "wrapMode": "once", "curves": [
        {"path": "ArmR", "property": "localEulerAngles.x", "interpolation": "smooth", "keys": [[0, 0], [0.4, -75]]}]}


def lying_curves():
    """Added to the wake-up: while he lies on his back his arms lie spread and one knee is up,
    so he reads as a man asleep on the pavement; both come back as he sits up. They turn the
    inner joints: the outer ones are held by the stand pose all the while."""
    return [
        {"path": "Model/Body/ShoulderL/ArmL", "property": "localEulerAngles.z", "interpolation": "smooth",
         "keys": [[0, -70], [1.4, -70], [2.6, 0]]},
        {"path": "Model/Body/ShoulderR/ArmR", "property": "localEulerAngles.z", "interpolation": "smooth",
         "keys": [[0, 55], [1.4, 55], [2.6, 0]]},
        {"path": "Model/Body/HipR/LegR", "property": "localEulerAngles.x", "interpolation": "smooth",
         "keys": [[0, -40], [1.4, -40], [2.8, 0]]}]


def clips():
    return {"anim/walk.json": walk_clip(), "anim/playerWalk.json": walk_clip("playerWalk", "Body/Hip", "Body/Shoulder"),
            "anim/sit.json": sit_clip(), "anim/stand.json": stand_clip(), "anim/give.json": give_clip()}
