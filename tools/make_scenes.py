#!/usr/bin/env python3
"""Writes the game's scene and prefab files: assets/scenes/*.json, assets/prefabs/*.json and
assets/build.json.

The city district is laid out by code here (streets, sidewalks, blocks, buildings with their
window panels, its walkers) into the prefab `District`, which the gameplay scene instances; the
HUD and dialogs are placed on a 1920x1080 reference canvas. Remake the files with
`python3 tools/make_scenes.py` (`--out DIR` writes them under DIR instead of assets/); hand edits
to the JSON are overwritten. Random choices use a fixed seed, so the output is the same on every
run. How the files are written (compact lines, the connections list) is in scene_file.py.
"""
import argparse
import math
import os
import random
import sys

import scene_pause
import scene_police
import scene_traffic
from scene_anim import (clips as figure_clips, lying_curves, player_body, walker_components, walker_figure)
from scene_file import dumps, prefab_document, scene_document
from scene_ui import (tr, UI_LAYER, backdrop, bleed_fill, button, dialog_panel, image, rect, text)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

ASPHALT = "#3a3d42"
MARKING = "#e8e4d8"
SIDEWALK = "#b9b6ae"
GRASS = "#6f8f4e"
BUILDING_COLOURS = ["#a0522d", "#d8c3a5", "#5f8a8b", "#6b7a8f"]
COAT = "#7b5e3b"
CONTAINER = "#2e5e3e"

DAYS = 10
# Streets run along these lines in x and in z; blocks fill the squares between them.
STREETS = [-40.0, 0.0, 40.0]
STREET_HALF = 5.0        # half the width from kerb to kerb
SIDEWALK_WIDTH = 3.0
BLOCK_HALF = 20.0 - STREET_HALF   # a block spans 30 m between two streets
CURB = 0.15              # sidewalk height above the road


def lighter(hex_colour, amount):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    mix = lambda c: int(round(c + (255 - c) * amount))
    return "#%02x%02x%02x" % (mix(r), mix(g), mix(b))


def darker(hex_colour, amount):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    mix = lambda c: int(round(c * (1 - amount)))
    return "#%02x%02x%02x" % (mix(r), mix(g), mix(b))


def shape(name, primitive, colour, position, scale, rotation=None, collider=False, lit=True):
    obj = {"name": name, "position": list(position), "scale": list(scale),
           "components": [{"type": "ShapeRenderer", "fields": {"primitive": primitive, "color": colour, "lit": lit}}]}
    if rotation:
        obj["rotation"] = list(rotation)
    if collider:
        # A unit cylinder stands two units tall (-1..1); its box must too.
        size = [1, 2, 1] if primitive == "Cylinder" else [1, 1, 1]
        obj["components"].append({"type": "BoxCollider", "fields": {"size": size}})
    return obj


# Trees and lamp posts are on a layer of their own, which the follow camera fades when they hide
# the player and never lets pull it in (a trunk passing behind him would make it jump). Leaves
# are a trigger there; trunks and posts stay solid for whoever walks into them.
FOLIAGE_LAYER = 8


def foliage(obj):
    obj["layer"] = FOLIAGE_LAYER
    obj["components"].append({"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.5}})
    return obj


def see_through(obj):
    obj["layer"] = FOLIAGE_LAYER
    return obj


# --- the city ------------------------------------------------------------------------------

def building(name, cx, cz, w, d, h, colour, face, rng):
    """A block of flats: body, a brighter shop front at street level and window panels on the
    side that faces the street (`face`: the outward normal, (±1, 0) or (0, ±1))."""
    children = [shape("Body", "Box", colour, (0, h / 2, 0), (w, h, d), collider=True)]
    fx, fz = face
    along = d if fx else w                  # length of the street-facing wall
    half_depth = (w if fx else d) / 2
    panel = lighter(colour, 0.45)
    shop = lighter(colour, 0.25)
    # Shop front: a band at street level, a touch brighter, with a dark door.
    off = half_depth + 0.03
    band = (0.06, 3.0, along - 0.6) if fx else (along - 0.6, 3.0, 0.06)
    children.append(shape("ShopFront", "Box", shop, (fx * off, 1.5, fz * off), band))
    door = (0.08, 2.2, 1.2) if fx else (1.2, 2.2, 0.08)
    door_at = rng.uniform(-along / 2 + 1.5, along / 2 - 1.5)
    door_pos = (fx * (off + 0.01), 1.1, door_at) if fx else (door_at, 1.1, fz * (off + 0.01))
    children.append(shape("Door", "Box", "#2b2622", door_pos, door))
    columns = max(2, int(along // 3.2))
    floors = max(2, int((h - 4.0) // 3.0))
    for f in range(floors):
        y = 5.0 + f * 3.0
        if y + 1.0 > h:
            break
        for c in range(columns):
            t = (c + 0.5) / columns - 0.5
            size = (0.06, 1.6, 1.3) if fx else (1.3, 1.6, 0.06)
            pos = (fx * off, y, t * along) if fx else (t * along, y, fz * off)
            children.append(shape("Window", "Box", panel, pos, size))
    # A roof ledge, a shade darker, so the skyline has an edge.
    children.append(shape("Roof", "Box", darker(colour, 0.2), (0, h + 0.15, 0), (w + 0.3, 0.3, d + 0.3)))
    return {"name": name, "position": [cx, 0, cz], "children": children}


def street_markings():
    dashes = []
    extent = 58.0
    for line in STREETS:
        z = -extent
        while z < extent:
            # Leave the crossings clear.
            if all(abs(z - other) > STREET_HALF + 1 for other in STREETS):
                dashes.append(shape("Dash", "Box", MARKING, (line, 0.02, z), (0.2, 0.02, 2.0), lit=False))
                dashes.append(shape("Dash", "Box", MARKING, (z, 0.02, line), (2.0, 0.02, 0.2), lit=False))
            z += 5.0
        # Zebra crossings on the approach to each crossing.
        for cross in STREETS:
            for side in (-1, 1):
                at = cross + side * (STREET_HALF + 1.5)
                for k in range(-3, 4):
                    dashes.append(shape("Zebra", "Box", MARKING, (line + k * 1.3, 0.02, at), (0.6, 0.02, 2.2), lit=False))
    return {"name": "Markings", "children": dashes}


def city(rng):
    ground = shape("Road", "Box", ASPHALT, (0, -0.1, 0), (160, 0.2, 160), collider=True)
    blocks = []
    buildings = []
    count = 0
    centres = [(-20.0, -20.0), (20.0, -20.0), (-20.0, 20.0), (20.0, 20.0),
               (-60.0, -20.0), (-60.0, 20.0), (60.0, -20.0), (60.0, 20.0),
               (-20.0, -60.0), (20.0, -60.0), (-20.0, 60.0), (20.0, 60.0)]
    park = (20.0, 20.0)
    for bx, bz in centres:
        inner = abs(bx) < 40 and abs(bz) < 40
        blocks.append(shape("Sidewalk", "Box", SIDEWALK, (bx, CURB / 2, bz), (2 * BLOCK_HALF, CURB, 2 * BLOCK_HALF), collider=True))
        core = BLOCK_HALF - SIDEWALK_WIDTH
        if (bx, bz) == park:
            blocks.append(shape("Park", "Box", GRASS, (bx, CURB + 0.02, bz), (2 * core, 0.04, 2 * core)))
            for k in range(7):
                tx = bx + rng.uniform(-core + 2, core - 2)
                tz = bz + rng.uniform(-core + 2, core - 2)
                blocks.append({"prefab": "Tree", "name": "Tree", "position": [tx, CURB, tz],
                               "scale": [1, rng.uniform(0.8, 1.3), 1]})
            blocks.append({"prefab": "Bench", "name": "Bench", "position": [bx - core + 1.5, CURB, bz], "rotation": [0, 90, 0]})
            blocks.append({"prefab": "Bench", "name": "Bench", "position": [bx, CURB, bz - core + 1.5]})
            continue
        blocks.append(shape("Yard", "Box", GRASS, (bx, CURB + 0.01, bz), (2 * core - 1, 0.02, 2 * core - 1)))
        # Buildings stand along the block's sides, facing the streets. Outer blocks only build
        # on their side towards the district so the edge of the world stays a wall of houses.
        sides = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if not inner:
            sides = [s for s in sides if s[0] * bx < 0 or s[1] * bz < 0]
        for fx, fz in sides:
            n = 2
            for k in range(n):
                along = 2 * core / n
                t = -core + along * (k + 0.5)
                depth = rng.uniform(7.0, 9.5)
                width = along - rng.uniform(0.4, 1.2)
                height = rng.uniform(8.0, 20.0) if inner else rng.uniform(12.0, 24.0)
                colour = rng.choice(BUILDING_COLOURS)
                if fx:
                    cx, cz, w, d = bx + fx * (core - depth / 2), bz + t, depth, width
                else:
                    cx, cz, w, d = bx + t, bz + fz * (core - depth / 2), width, depth
                # Corners are claimed by the first side that builds there.
                if any(abs(cx - ox) < (w + ow) / 2 - 0.1 and abs(cz - oz) < (d + od) / 2 - 0.1
                       for ox, oz, ow, od in [(b[1], b[2], b[3], b[4]) for b in buildings]):
                    continue
                count += 1
                buildings.append((building("Building%02d" % count, cx, cz, w, d, height, colour, (fx, fz), rng), cx, cz, w, d))
    lamps = []
    for line in STREETS:
        for pos in range(-50, 51, 20):
            if all(abs(pos - s) > 8 for s in STREETS):
                lamps.append({"prefab": "StreetLamp", "name": "StreetLamp", "position": [line + STREET_HALF + 0.6, CURB, pos]})
                lamps.append({"prefab": "StreetLamp", "name": "StreetLamp", "position": [pos, CURB, line - STREET_HALF - 0.6],
                              "rotation": [0, 90, 0]})
    return {"name": "City", "children": [ground, street_markings(),
                                         {"name": "Blocks", "children": blocks},
                                         {"name": "Buildings", "children": [b[0] for b in buildings]},
                                         {"name": "Lamps", "children": lamps}]}, count


# Sidewalk spots by the kerb of the central blocks, where a begging spot can be laid and a
# passer-by walks past. One per coin day (days 1, 3, 5, 7, 9).
ARROW_TARGETS = [(-5.0 - 1.5, 12.0), (5.0 + 1.5, -14.0), (-26.0, 5.0 + 1.5), (14.0, -5.0 - 1.5), (-35.0 + 1.5, -24.0)]
# Where each day starts (x, z, yaw). Coin days start a short walk from their spot, facing it, so
# the pointer leads straight on; the yaw of those days is worked out from the target below.
SPAWNS = [(-6.5, -10.0, None), (6.5, 22.0, 180), (6.5, -32.0, None), (33.0, -6.0, 270), (-12.0, 6.5, None),
          (6.5, 8.0, 0), (33.0, -6.5, None), (18.0, -6.5, 270), (-33.5, -8.0, None), (33.5, 8.0, 180)]


def facing(frm, to):
    return round(math.degrees(math.atan2(to[0] - frm[0], to[1] - frm[1])), 1) % 360


for _day, (_x, _z, _yaw) in enumerate(SPAWNS, start=1):
    if _yaw is None:
        SPAWNS[_day - 1] = (_x, _z, facing((_x, _z), ARROW_TARGETS[(_day - 1) // 2]))
# Containers by the walls and alley mouths for the garbage days.
# On the sidewalk against a wall (walls stand 3 m in from the kerb), the long side along it.
CONTAINER_SPOTS = [(-7.3, -14.0, 90), (7.3, 14.0, 90), (-28.0, 7.3, 0), (28.0, -7.3, 0), (-7.3, 30.0, 90),
                   (7.3, -28.0, 90), (-14.0, -7.3, 0), (-32.7, 14.0, 90), (14.0, 32.7, 0), (32.7, -14.0, 90)]



def facing_street(x, z):
    """The yaw that looks from a sidewalk spot across the nearest kerb into the street."""
    ax = min(STREETS, key=lambda line: abs(line - x))
    az = min(STREETS, key=lambda line: abs(line - z))
    if abs(ax - x) < abs(az - z):
        return 90 if ax > x else 270
    return 0 if az > z else 180


def containers_near(spawn):
    return sorted(CONTAINER_SPOTS, key=lambda c: math.hypot(c[0] - spawn[0], c[1] - spawn[1]))


# Garbage days face their nearest container.
for _day in range(2, DAYS + 1, 2):
    _x, _z, _yaw = SPAWNS[_day - 1]
    _c = containers_near((_x, _z))[0]
    SPAWNS[_day - 1] = (_x, _z, facing((_x, _z), (_c[0], _c[1])))

# Every day opens turned a little from its goal towards the street, so the follow camera looks
# down the street with the goal in sight rather than along the house front beside him.
OPENING_TURN = 22


def turned_towards(yaw, goal, amount):
    delta = (goal - yaw + 540) % 360 - 180
    return round(yaw + max(-amount, min(amount, delta)), 1) % 360


for _day, (_x, _z, _yaw) in enumerate(SPAWNS, start=1):
    SPAWNS[_day - 1] = (_x, _z, turned_towards(_yaw, facing_street(_x, _z), OPENING_TURN))


# What a container holds: sprite, the text keys of its name and of the hint shown when it is found
# (loot.<thing>, loot.<thing>_hint), and the item's id.
LOOT = [("item_bread", "bread", 1), ("item_apple", "apple", 2), ("item_water", "water", 3), ("item_shoe", "shoe", 4),
        ("item_coat", "coat", 5), ("item_can", "can", 6), ("item_banana", "banana", 7), ("item_sandwich", "sandwich", 8)]


def loot_fields(index):
    sprite, thing, item = LOOT[index % len(LOOT)]
    name, hint = tr("loot.%s" % thing), tr("loot.%s_hint" % thing)
    return {"itemSprite": "sprites/%s.png" % sprite, "itemName": name, "itemDiscription": hint,
            "_VItemManager": "player", "_ItemRefenrce": {"id": item, "amount": 1, "name": name}}


def day_content():
    roots = []
    for day in range(1, DAYS + 1):
        children = []
        if day % 2 == 1:
            x, z = ARROW_TARGETS[(day - 1) // 2]
            children.append({"prefab": "BeggingSpot", "name": "BeggingSpot", "position": [x, CURB, z],
                             "rotation": [0, facing_street(x, z), 0]})
        else:
            # The day's containers are the ones nearest its start, so the first is in sight.
            count = 3 + day // 2
            for i, (x, z, yaw) in enumerate(containers_near(SPAWNS[day - 1])[:count]):
                children.append({"prefab": "GarbageContainer", "name": "GarbageContainer%d" % (i + 1),
                                 "position": [x, CURB, z], "rotation": [0, yaw, 0],
                                 "overrides": [{"target": "volume", "component": "GarbageItemContainer",
                                                "fields": loot_fields(day + i)}]})
        roots.append({"name": "Day%d" % day, "id": "day%d" % day, "active": False, "children": children})
    spawns = [{"name": "SpawnDay%d" % (i + 1), "id": "spawn%d" % (i + 1), "position": [x, CURB, z], "rotation": [0, yaw, 0]}
              for i, (x, z, yaw) in enumerate(SPAWNS)]
    targets = [{"name": "ArrowTarget%d" % (i + 1), "id": "target%d" % (i + 1), "position": [x, CURB + 0.5, z]}
               for i, (x, z) in enumerate(ARROW_TARGETS)]
    return [{"name": "LevelsObject", "children": roots},
            {"name": "LevelSpawnPoints", "children": spawns},
            {"name": "ArrowTargets", "children": targets}]


# The district's own walkers: a few to each central block, walking loops round it on the
# sidewalk, clockwise or the other way, in bright clothes. Calm, they stroll; a scare sends them
# running and screaming: every other one startles when the player bumps into it.
WALK_FROM_CENTRE = 13.4   # the middle of the sidewalk, clear of the walls and the lamp posts
WALKERS_PER_BLOCK = 3
WALKER_CLOTHES = [("#e84393", "#2d3436", "#f0c8a0"), ("#00b894", "#dfe6e9", "#8d5524"), ("#fdcb6e", "#0984e3", "#e0ac69"),
                  ("#6c5ce7", "#b2bec3", "#c68642"), ("#ff7675", "#2d3436", "#f0c8a0"), ("#00cec9", "#636e72", "#8d5524")]


def bump_volume(index):
    # Every other walker startles when the player walks into it.
    return {"name": "BumpVolume", "position": [0, 0.9, 0], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [0.9, 1.8, 0.9]}},
        {"type": "BumpTrigger", "fields": {"onBump": [{"target": "pedestrian%02d" % index, "component": "CivilianPeople",
                                                       "op": "CivilianStart_Running"}]}}]}


def pedestrians():
    rng = random.Random(7)
    roots = []
    index = 0
    for b, (bx, bz) in enumerate([(-20.0, -20.0), (20.0, -20.0), (-20.0, 20.0), (20.0, 20.0)]):
        r = WALK_FROM_CENTRE
        corners = [(bx - r, bz - r), (bx + r, bz - r), (bx + r, bz + r), (bx - r, bz + r)]
        ids = ["walk%d_%d" % (b, i) for i in range(4)]
        roots += [{"name": "WalkPoint", "id": oid, "position": [x, CURB, z]} for oid, (x, z) in zip(ids, corners)]
        for k in range(WALKERS_PER_BLOCK):
            index += 1
            forward = k % 2 == 0
            order = list(range(4)) if forward else list(range(3, -1, -1))
            start = k % 4
            order = order[start:] + order[:start]
            # Start part way along the side that ends at the first waypoint.
            a, c = corners[order[-1]], corners[order[0]]
            t = rng.uniform(0.2, 0.8)
            x, z = a[0] + (c[0] - a[0]) * t, a[1] + (c[1] - a[1]) * t
            shirt, trousers, skin = WALKER_CLOTHES[index % len(WALKER_CLOTHES)]
            roots.append({"name": "Pedestrian%02d" % index, "id": "pedestrian%02d" % index, "position": [x, CURB, z],
                          "rotation": [0, facing((x, z), c), 0],
                          "components": [
                              {"type": "AudioSource", "fields": {"playOnCreate": False}},
                              {"type": "AiController", "fields": {"waypoints": [ids[i] for i in order],
                                                                   "patrolSpeed": round(rng.uniform(0.5, 0.65), 2)}},
                              {"type": "CivilianPeople", "fields": {"civilianGender": "Male" if k % 2 else "Female",
                                                                   "screamingClip": "sounds/scream.wav"}}]
                          + walker_components("pedestrian%02d" % index),
                          "children": person(shirt, trousers, skin) + ([] if index % 2 else [bump_volume(index)])})
    return {"name": "Pedestrians", "children": roots}


# --- prefabs -------------------------------------------------------------------------------

# A begging spot's passers-by walk a loop round it: along the kerb side through the pedestrian
# volume in front of the seated player, clear of his outstretched feet (they reach 0.8 m out),
# then back along the wall behind him. They turn just
# before they reach him, so nobody walks between him and the seated framing's camera, which
# stands further along the kerb on his other side. In spot-local metres (+z faces the street).
GIVER_LOOP = [(-8.5, 1.5), (-1.2, 1.5), (-1.2, -1.2), (-8.5, -1.2)]
GIVERS = 5
GIVER_SPEED = 1.2
GIVER_CLOTHES = [("#2e86de", "#f1c40f", "#c68642"), ("#e74c3c", "#ecf0f1", "#f0c8a0"), ("#27ae60", "#34495e", "#8d5524"),
                 ("#f39c12", "#2c3e50", "#f0c8a0"), ("#9b59b6", "#bdc3c7", "#e0ac69")]


def loop_place(distance):
    """Where on GIVER_LOOP a walker `distance` metres from its first corner stands, and the index
    of the corner it walks to next."""
    lengths = [math.dist(GIVER_LOOP[i], GIVER_LOOP[(i + 1) % len(GIVER_LOOP)]) for i in range(len(GIVER_LOOP))]
    distance %= sum(lengths)
    for i, length in enumerate(lengths):
        if distance < length:
            a, b = GIVER_LOOP[i], GIVER_LOOP[(i + 1) % len(GIVER_LOOP)]
            t = distance / length
            return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t), (i + 1) % len(GIVER_LOOP)
        distance -= length
    return GIVER_LOOP[0], 1


def person(shirt, trousers, skin):
    return walker_figure(shirt, trousers, skin)


def giver(index):
    """A passer-by in bright clothes who walks the loop round a begging spot and may hand over a
    coin; hidden until the player sits down there."""
    oid = "giver%d" % (index + 1)
    total = sum(math.dist(GIVER_LOOP[i], GIVER_LOOP[(i + 1) % len(GIVER_LOOP)]) for i in range(len(GIVER_LOOP)))
    (x, z), nxt = loop_place(total * index / GIVERS)
    order = [(nxt + k) % len(GIVER_LOOP) for k in range(len(GIVER_LOOP))]
    shirt, trousers, skin = GIVER_CLOTHES[index % len(GIVER_CLOTHES)]
    coin = dict(shape("Coin", "Cylinder", "#f7c83c", (0.3, 1.25, 0.35), (0.2, 0.02, 0.2), rotation=(90, 0, 0), lit=False),
                active=False)
    coin["components"].append({"type": "Animation", "id": oid + "Coin",
                               "fields": {"clip": "anim/coinSpin.json", "playOnStart": True}})
    return {"name": "Giver%d" % (index + 1), "id": oid, "active": False, "position": [x, 0, z],
            "components": [
                {"type": "MovingBody"},
                {"type": "BoxCollider", "fields": {"size": [0.5, 1.8, 0.4], "center": [0, 0.9, 0]}},
                {"type": "PathFollower", "fields": {"waypoints": ["loop%d" % i for i in order], "speed": GIVER_SPEED,
                                                     "endMode": "Loop", "startAtFirstPoint": False, "turnSpeed": 360}},
                {"type": "Animator", "fields": {"parameters": [{"name": "give", "value": False}],
                                                "clips": [{"parameter": "give", "clip": "anim/give.json"}]}},
                {"type": "CivilianWithPenny", "fields": {"coinAnimation": oid + "Coin"}}] + walker_components(oid),
            "children": person(shirt, trousers, skin) + [coin]}


def coin_spin_clip():
    # The coin turns in the giver's hand while it is shown.
    return {"name": "coinSpin", "length": 0.8, "wrapMode": "loop", "curves": [
        {"property": "localEulerAngles.z", "keys": [[0, 0], [0.8, 360]]}]}


def slider_clip():
    # The timing game's arrow sweeps the bar from end to end and back.
    return {"name": "SliderAnimation", "length": 2.4, "wrapMode": "pingPong", "curves": [
        {"property": "anchoredPosition.x", "keys": [[0, -SLIDER_HALF], [2.4, SLIDER_HALF]]}]}


def item_wait_clip():
    # The hidden item breathes while it waits to be found.
    return {"name": "itemWaiting", "length": 1.2, "wrapMode": "loop", "curves": [
        {"property": "localScale.x", "interpolation": "smooth", "keys": [[0, 1], [0.6, 1.12], [1.2, 1]]},
        {"property": "localScale.y", "interpolation": "smooth", "keys": [[0, 1], [0.6, 1.12], [1.2, 1]]}]}


SLIDER_HALF = 470


# Marks on the map: flat discs on the map's layer, above every roof so the map camera looking
# down sees them, out of sight of the cameras in the street.
MAP_MARK_HEIGHT = 26.0
MARKER_GOLD = "#ffd54f"
MAP_CONTAINER = MARKER_GOLD  # the same gold as the sign in the street; trees are the green discs


def map_mark(colour, size, above=0.0):
    from scene_map import MAP_LAYER
    return {"name": "MapMark", "layer": MAP_LAYER, "position": [0, MAP_MARK_HEIGHT - above, 0], "children": [
        {"name": "Rim", "layer": MAP_LAYER, "scale": [size + 0.6, 0.1, size + 0.6], "components": [
            {"type": "ShapeRenderer", "fields": {"primitive": "Cylinder", "color": "#1b1f26", "lit": False}}]},
        {"name": "Disc", "layer": MAP_LAYER, "position": [0, 0.1, 0], "scale": [size, 0.1, size], "components": [
            {"type": "ShapeRenderer", "fields": {"primitive": "Cylinder", "color": colour, "lit": False}}]}]}


def container_marker():
    """A gold diamond turning and bobbing over the lid while the container holds its item, and the
    container's mark on the map; ContainerMarker takes both away once it is used."""
    height = 2.6
    diamond = shape("Diamond", "Box", MARKER_GOLD, (0, 0, 0), (0.5, 0.5, 0.5), rotation=(45, 0, 45), lit=False)
    return {"name": "ContainerMarker", "position": [0, height, 0], "components": [
        {"type": "ContainerMarker", "fields": {"container": "loot"}},
        {"type": "RotateObject", "fields": {"rotationSpeed": [0, 90, 0]}}],
        "children": [diamond, map_mark(MAP_CONTAINER, 2.4, above=height)]}


def prefabs():
    return {
        "Tree": {"root": {"name": "Tree", "children": [
            see_through(shape("Trunk", "Cylinder", "#6b4a2b", (0, 1.2, 0), (0.35, 1.2, 0.35), collider=True)),
            foliage(shape("Crown", "Sphere", "#4f7a3a", (0, 3.3, 0), (2.8, 2.6, 2.8))),
            foliage(shape("CrownTop", "Sphere", "#5e8b45", (0.3, 4.3, 0.2), (1.8, 1.6, 1.8)))]}},
        "Bench": {"root": {"name": "Bench", "children": [
            shape("Seat", "Box", "#8a5a34", (0, 0.45, 0), (1.8, 0.08, 0.5), collider=True),
            shape("Back", "Box", "#8a5a34", (0, 0.8, -0.22), (1.8, 0.5, 0.06)),
            shape("LegL", "Box", "#2d2d2d", (-0.75, 0.22, 0), (0.08, 0.45, 0.45)),
            shape("LegR", "Box", "#2d2d2d", (0.75, 0.22, 0), (0.08, 0.45, 0.45))]}},
        "StreetLamp": {"root": {"name": "StreetLamp", "children": [
            see_through(shape("Pole", "Cylinder", "#3b3f45", (0, 2.5, 0), (0.15, 2.5, 0.15), collider=True)),
            shape("Arm", "Box", "#3b3f45", (-0.6, 4.95, 0), (1.3, 0.1, 0.1)),
            shape("Lamp", "Box", "#fff4c8", (-1.15, 4.85, 0), (0.5, 0.15, 0.3), lit=False)]}},
        "GarbageContainer": {"root": {"name": "GarbageContainer", "children": [
            shape("Bin", "Box", CONTAINER, (0, 0.65, 0), (1.8, 1.3, 1.1), collider=True),
            {"name": "Lid", "id": "lid", "position": [0, 1.3, -0.55], "children": [
                shape("LidBoard", "Box", darker(CONTAINER, 0.25), (0, 0.05, 0.55), (1.85, 0.1, 1.15))]},
            shape("WheelL", "Cylinder", "#111111", (-0.7, 0.12, 0.45), (0.24, 0.06, 0.24), rotation=(0, 0, 90)),
            shape("WheelR", "Cylinder", "#111111", (0.7, 0.12, 0.45), (0.24, 0.06, 0.24), rotation=(0, 0, 90)),
            # Standing anywhere by it lets him rummage: the volume reaches out past the lid.
            {"name": "Volume", "id": "volume", "tag": "garbagecontainer", "position": [0, 1, 0], "components": [
                {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [3.0, 2.0, 2.6]}},
                {"type": "GarbageItemContainer", "id": "loot"}]},
            container_marker()]}},
        # The spot seats whoever walks onto it (the "bagging" tag and the trigger on the root);
        # once he sits, the ring goes, the red cloth is laid and the pedestrian volume in front
        # of him, across the sidewalk, opens. Its local +z faces the street.
        "BeggingSpot": {"root": {"name": "BeggingSpot", "tag": "bagging", "components": [
            {"type": "BoxCollider", "id": "entry", "fields": {"isTrigger": True, "size": [1.4, 1.0, 1.4], "center": [0, 0.5, 0]}},
            {"type": "BaggingPoint", "fields": {
                "sitPosition": "seat", "_mainboxCollider": "base", "_baggingPoint_Collider": "entry",
                "_baggingPoint_MeshRender": "ring", "cloth": "cloth", "civilianTrigger": "pedestrianVolume", "civilians": ["giver%d" % (i + 1) for i in range(GIVERS)]}}],
            "children": [
                dict(shape("Cardboard", "Box", "#b0844f", (0, 0.015, 0), (1.4, 0.03, 1.4)), id="cardboard",
                     components=[{"type": "ShapeRenderer", "fields": {"primitive": "Box", "color": "#b0844f", "lit": True}},
                                 {"type": "BoxCollider", "id": "base", "fields": {"size": [1, 1, 1]}}]),
                shape("Fold", "Box", "#8c643a", (0, 0.035, 0), (1.4, 0.01, 0.05)),
                dict(shape("Ring", "Cylinder", "#f5d76e", (0, 0.01, 0), (2.4, 0.005, 2.4), lit=False), id="ringObject",
                     components=[{"type": "ShapeRenderer", "id": "ring",
                                  "fields": {"primitive": "Cylinder", "color": "#f5d76e", "lit": False}}]),
                dict(shape("Cloth", "Box", "#b3261e", (0, 0.045, 0), (1.5, 0.02, 1.2)), id="cloth", active=False),
                {"name": "Seat", "id": "seat", "position": [0, 0, -0.2]},
                map_mark(MARKER_GOLD, 3.0),
                {"name": "PedestrianVolume", "id": "pedestrianVolume", "tag": "bagging", "active": False,
                 "position": [0, 1, 1.6],
                 "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [6, 2, 1.6]}}]},
            ] + [{"name": "Loop%d" % i, "id": "loop%d" % i, "position": [x, 0, z]} for i, (x, z) in enumerate(GIVER_LOOP)]
              + [giver(i) for i in range(GIVERS)]}},
    }


# --- the player ----------------------------------------------------------------------------

def player():
    model = {"name": "Model", "id": "playerModel", "children": [
        player_body(COAT),
    ], "components": [{"type": "Animator", "id": "playerAnimator", "fields": {
        "parameters": [{"name": "SitOn", "value": False}, {"name": "Dead", "value": False}],
        "clips": [{"parameter": "SitOn", "clip": "anim/sit.json"},
                  {"parameter": "SitOn", "whenValue": False, "clip": "anim/stand.json"}]}},
        {"type": "Animation", "id": "playerWalk", "fields": {"clip": "anim/playerWalk.json", "playOnStart": False}}]}
    return {"name": "Player", "id": "player", "tag": "Player", "position": [SPAWNS[0][0], CURB, SPAWNS[0][1]],
            "rotation": [0, SPAWNS[0][2], 0],
            "components": [
                # Seated, his legs reach about a metre forward: walkers go round that.
                {"type": "ThirdPersonController", "fields": {
                    "model": "playerModel", "animator": "playerAnimator", "followCamera": "camera",
                    "lockedFootprintRadius": 0.75, "lockedFootprintForward": 0.4,
                    "onDead": [{"target": "gamePlay", "component": "GamePlayScript", "op": "OnPlayer_Death_Change"}]}},
                # Thirst runs low (below 5) after 105 s of a day: a quick player never sees it, a
                # dawdler on a long day (110-120 s) gets the revive offer, or dies of thirst at 111 s.
                # Hunger only runs down to a quarter. The offer is made (DontWantToRevive false).
                {"type": "TpsPlayerController", "fields": {"hunger_image": "hungerFill", "thust_image": "thirstFill",
                                                           "changeHungerSpeed": 0.7, "changeThustSpeed": 0.9,
                                                           "DontWantToRevive": False}},
                {"type": "ItemManager"},
                {"type": "Animation", "id": "wakeUp", "fields": {"clip": "anim/wakeUp.json", "playOnStart": False}},
                {"type": "WalkCycle", "fields": {"animation": "playerWalk", "strideSpeed": 1.4}}],
            "children": [model]}


def camera():
    return {"name": "PlayerCamera", "id": "camera", "tag": "MainCamera", "position": [SPAWNS[0][0], 3, SPAWNS[0][1] + 5],
            "components": [
                {"type": "Camera", "fields": {"fieldOfView": 55, "nearClip": 0.2, "farClip": 300,
                                              "backgroundColor": "#a9c7e0"}},
                # Beside a house front it moves out towards the street, easing over; trees, lamp
                # posts, people and cars in the way fade. On a portrait screen it stands further
                # back and higher and looks down the street ahead. Seated, it frames him from the
                # kerb at shoulder height, looking up the sidewalk the passers-by come along
                # (spot-local -x, see GIVER_LOOP).
                {"type": "ThirdPersonCamera", "fields": {"target": "player", "distance": 5.0, "height": 1.6,
                                                         "pitch": 14, "minDistance": 1.2, "smoothing": 8,
                                                         "sideRoom": 7.0, "maxSideOffset": 2.8,
                                                         "fadeLayers": 1 << FOLIAGE_LAYER, "fadeAlpha": 0.3,
                                                         "fadeMovers": True, "fadeNear": 4.0, "fadeTime": 0.2,
                                                         "sideSpeed": 1.2, "narrowDistance": 8.0, "narrowPitch": 8,
                                                         "narrowLookAhead": 2.5,
                                                         "lockedView": True, "lockedViewOffset": [4.8, 1.6, 1.9],
                                                         "lockedViewTarget": [-3.0, 0.8, 0.1]}},
                {"type": "AudioListener"}]}


def wake_up_clip():
    # He lies on his back on the pavement (a negative turn about x tips his head backwards), then sits up and stands within the first 3.5 s;
    # the objective dialog comes at 4 s.
    return {"name": "wakeUp", "length": 3.5, "wrapMode": "once", "curves": [
        {"path": "Model", "property": "localEulerAngles.x", "interpolation": "smooth",
         "keys": [[0, -88], [1.4, -88], [2.4, -35], [3.5, 0]]},
        {"path": "Model", "property": "localPosition.y", "interpolation": "smooth",
         "keys": [[0, 0.3], [1.4, 0.3], [3.5, 0]]}] + lying_curves()}


# --- sounds --------------------------------------------------------------------------------

SOUND_FIELDS = {
    "buttonClick_Clip": "buttonClick", "selection_Clip": "selection", "mainmenu_Clip": "mainmenu",
    "levelComplete_Clip": "levelComplete", "levelFailed_Clip": "levelFailed", "xpIncreament_Clip": "xpIncreament",
    "xpDecreament_Clip": "xpDecreament", "coinCollect": "coincollect", "parkingComplete_Clip": "parkingComplete",
    "carPurchased_Clip": "successfullyPurchased", "timerWarning_Clip": "timerWarning",
}


def sound_manager():
    fields = {k: "sounds/%s.wav" % v for k, v in SOUND_FIELDS.items()}
    fields["gamePlay_AudioSource_Component"] = "musicSource"
    fields["GameoverAudioSource_Component"] = "jingleSource"
    return {"name": "SoundManager", "id": "sound", "components": [
        {"type": "AudioSource", "fields": {"playOnCreate": False}},
        {"type": "SoundMangerScript", "fields": fields}],
        "children": [
            {"name": "Music", "id": "musicSource", "components": [{"type": "AudioSource", "fields": {
                "clip": "sounds/gameplay.wav", "playOnCreate": True, "loop": True, "volume": 0.5}}]},
            {"name": "Jingles", "id": "jingleSource", "components": [{"type": "AudioSource", "fields": {"playOnCreate": False}}]}]}


def receiver():
    return {"name": "ClientIdeMessage", "components": [{"type": "ClientIdeMessage"}]}


def click_sound():
    return {"target": "sound", "component": "SoundMangerScript", "op": "PlayAudioClip", "arg": "buttonClick"}


# --- scenes --------------------------------------------------------------------------------

def canvas(name, children, order=0):
    return {"name": name, "layer": UI_LAYER, "components": [
        {"type": "Canvas", "fields": {"layerOrder": order}},
        {"type": "CanvasScaler", "fields": {"scaleMode": "FollowScreenSize", "referenceResolution": [1920, 1080],
                                            "matchWidthOrHeight": 0.5}}],
        "children": children}


def simple_scene(title, subtitle, extra_objects, extra_ui=()):
    ui = [image("Background", bleed_fill(), colour="#26303b", raycast=False),
          text("Title", rect((0.5, 0.5), (0.5, 0.5), pos=(0, 80), size=(1400, 160)), title, 96, colour="#f3e9d2"),
          text("Subtitle", rect((0.5, 0.5), (0.5, 0.5), pos=(0, -40), size=(1400, 80)), subtitle, 40, colour="#c9bfa8")]
    ui += list(extra_ui)
    return {"objects": [receiver(), canvas("Canvas", ui)] + list(extra_objects)}


def district(rng):
    """The generated city and its walkers, a prefab of its own; returns it and its building count."""
    city_root, count = city(rng)
    root = {"name": "District", "children": [city_root, pedestrians()]}
    scene_police.add_to_district(root)
    return {"root": root}, count


def gameplay(rng):
    """The gameplay scene, the District prefab it stands in, and the district's building count."""
    from scene_hud import hud
    from scene_results import ads_listener, wire_results
    district_prefab, count = district(rng)
    objects = [
        receiver(),
        {"name": "Directional Light", "rotation": [50, -35, 0],
         "components": [{"type": "Light", "fields": {"color": "#fff3e0", "intensity": 1.0, "ambient": "#7a8496"}}]},
        {"prefab": "District"},
    ] + day_content() + [
        {"name": "GameManager", "id": "gameManager", "components": [{"type": "GameManager", "fields": {
            "_vTPCamera": "camera", "_vTPSAnimator": "playerAnimator", "_vHUDControl": "hudMessages",
            "_gamePlayScript": "gamePlay", "_gameOverScript": "gameOver", "_tpsPlayerContoller": "player",
            "_soundManager": "sound", "_loadingScript": "loadingScript",
            "garabageCollector_UI": "garbageCollectorUi", "_garbageItemUIScript": "garbageItemsUi", "player_UI": "playerUi", "gameOver_UI": "resultsPanel",
            "loading_UI": "loadingPanel", "pauseDialog_UI": "pauseDialog", "reviveDialog_UI": "reviveDialog",
            "arrow_UI": "pointer", "garbageOpen_Button": "garbageOpenButton", "controllerAction_Button": "actionButton",
            "action_Button": "actionButton", "pause_Button": "pauseButton", "GO_Next_Button": "nextButton",
            "pennyButton": "pennyButton", "cash_Text": "cashText", "time_Text": "clockText", "rateUs_UI": "rateUsDialog"}}]},
        {"name": "GamePlayScript", "id": "gamePlay", "components": [{"type": "GamePlayScript", "fields": {
            "wakeUp_Animation": "wakeUp",
            "LevelsObject": ["day%d" % d for d in range(1, DAYS + 1)],
            "LevelSpawnPoint": ["spawn%d" % d for d in range(1, DAYS + 1)],
            "objective_Text": "objectiveText", "day_Text": "dayText", "objective_Dialog": "objectiveDialog",
            "currentObjective_Bar": ["objectiveBar%d" % d for d in range(1, DAYS + 1)],
            "itemToCollect_Text": "itemCounter", "pennisCollect_Text": "coinCounter",
            "_intelligentArrow": "pointer", "arrowTarget": ["target%d" % i for i in range(1, 6)],
            "pauseHint": "pauseHint"}}]},
        {"name": "GameOverScript", "id": "gameOver", "components": [{"type": "GameOverScript", "fields": {
            "gameOverTitle_text": "resultsTitle", "go_TotalCash_Text": "resultsCash", "dayReport": "dayReport",
            "saveFailedLine": "saveFailedLine"}}]},
        sound_manager(),
        # After the day's driver, which puts the player on the day's spawn in its start call, so
        # the camera's own start finds him there and settles behind him.
        player(),
        camera(),
        ads_listener(),
        canvas("HUD", wire_results(hud(DAYS))),
    ]
    scene_pause.add_to_gameplay(objects)
    scene_police.add_to_gameplay(objects)
    scene_traffic.add_to_gameplay(objects)
    return {"objects": objects}, district_prefab, count


def main():
    global ROOT
    parser = argparse.ArgumentParser(description="Writes the scenes, prefabs, clips and build list.")
    parser.add_argument("--out", default=ROOT, help="the assets folder to write into (default: the repository's)")
    ROOT = parser.parse_args().out
    rng = random.Random(20261222)
    os.makedirs(os.path.join(ROOT, "scenes"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "prefabs"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "anim"), exist_ok=True)

    def write(rel, data):
        if rel.startswith("scenes/"):
            data = scene_document(data)
        elif rel.startswith("prefabs/"):
            data = prefab_document(data)
        with open(os.path.join(ROOT, rel), "w", encoding="utf-8", newline="\n") as f:
            f.write(dumps(data))
        print(rel)

    from scene_ads import ad_mask, ad_prefabs, ad_views
    for name, data in list(prefabs().items()) + list(ad_prefabs().items()) + [("Car", scene_traffic.car_prefab())]:
        write("prefabs/%s.json" % name, data)
    write("anim/wakeUp.json", wake_up_clip())
    write("anim/coinSpin.json", coin_spin_clip())
    write("anim/SliderAnimation.json", slider_clip())
    write("anim/itemWaiting.json", item_wait_clip())
    for rel, clip in figure_clips().items():
        write(rel, clip)
    from scene_consent import startup_scene
    write("scenes/Startup.json", startup_scene(receiver()))
    from scene_menu import front_end
    front = front_end(canvas, receiver)
    front["scenes/MainMenu.json"]["objects"] += [ad_views(icon_switch=True), ad_mask()]
    for rel, data in front.items():
        write(rel, data)
    scene, district_prefab, count = gameplay(rng)
    from scene_map import install_map
    install_map(scene)
    from scene_hands import install_handed_controls
    install_handed_controls(scene)
    scene["objects"].append(ad_views())
    write("prefabs/District.json", district_prefab)
    write("scenes/GamePlay.json", scene)
    write("build.json", {"scenes": ["Startup", "Splash", "MainMenu", "GamePlay"]})
    print("%d buildings" % count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
