"""Turns the object trees the scene builders make into scene and prefab files.

Two things happen on the way to disk:

- Event bindings leave the components. A builder writes a binding where it belongs in Python,
  in the component's event field (`{"type": "Button", "fields": {"onClick": [binding, ...]}}`,
  a binding being `{"target", "component"?, "op", "arg"?}`); the file gets it as one entry of its
  top-level `connections` list instead: `{"source", "signal", "target", "component"?,
  "operation", "argument"?}`. The source is the component's id, or else its object's id; an
  object without one gets an id made from its place in the tree (`pauseDialog/RestartButton`:
  the nearest ancestor's id, then the names below it).
- The JSON is written compactly: one object per line, indented by its depth; lists of
  children, connections and animation curves one entry per line, everything else inline.
"""
import json

# The names of the event fields components list in describe(). Any other field whose value is a
# list of bindings (objects with an "op") is taken for one too.
EVENT_FIELDS = ("onClick", "onValueChanged", "onEnd", "onBump", "onDead", "onAddItem", "onAttack",
                "onShown", "loopPointReached")

# Lists written one entry per line.
BLOCK_LISTS = ("objects", "children", "connections", "curves")


def _lower_first(name):
    return name[:1].lower() + name[1:]


def _walk(objects, parents=()):
    for obj in objects:
        yield obj, parents
        yield from _walk(obj.get("children", []), parents + (obj,))


def _is_binding_list(value):
    return isinstance(value, list) and value and all(isinstance(b, dict) and "op" in b for b in value)


def _bindings_of(component):
    fields = component.get("fields", {})
    return [key for key, value in fields.items()
            if (key in EVENT_FIELDS and isinstance(value, list)) or _is_binding_list(value)]


def _made_id(obj, parents, taken):
    trail = [obj.get("name", "GameObject")]
    head = None
    for parent in reversed(parents):
        if "id" in parent:
            head = parent["id"]
            break
        trail.insert(0, parent.get("name", "GameObject"))
    if head is None:
        trail[0] = _lower_first(trail[0])
    base = "/".join(([head] if head else []) + trail)
    made, n = base, 1
    while made in taken:
        n += 1
        made = "%s#%d" % (base, n)
    return made


def hoist_connections(objects):
    """Moves every binding out of the event fields of `objects` (a list of object trees, changed
    in place) and returns them as a connections list, in tree order."""
    taken = set()
    for obj, _ in _walk(objects):
        if "id" in obj:
            taken.add(obj["id"])
        for component in obj.get("components", []):
            if "id" in component:
                taken.add(component["id"])
    connections = []
    for obj, parents in _walk(objects):
        for component in obj.get("components", []):
            for signal in _bindings_of(component):
                fields = component["fields"]
                bindings = fields.pop(signal)
                if not fields:
                    del component["fields"]
                if not bindings:
                    continue
                if "id" in component:
                    source = component["id"]
                else:
                    if "id" not in obj:
                        made = _made_id(obj, parents, taken)
                        taken.add(made)
                        # Right after the name, where a reader looks for it.
                        keys = list(obj.items())
                        obj.clear()
                        for key, item in keys:
                            obj[key] = item
                            if key == "name":
                                obj["id"] = made
                        obj.setdefault("id", made)
                    source = obj["id"]
                for b in bindings:
                    c = {"source": source, "signal": signal, "target": b["target"]}
                    if "component" in b:
                        c["component"] = b["component"]
                    c["operation"] = b["op"]
                    if "arg" in b:
                        c["argument"] = b["arg"]
                    connections.append(c)
    return connections


def scene_document(scene):
    """A scene ({"objects": [...]}) with its bindings hoisted into "connections"."""
    connections = hoist_connections(scene["objects"])
    out = dict(scene)
    if connections:
        out["connections"] = connections + scene.get("connections", [])
    return out


def prefab_document(prefab):
    """A prefab ({"root": {...}}) with its bindings hoisted into "connections"; ids in a prefab
    are its own, so they are made inside it."""
    connections = hoist_connections([prefab["root"]])
    out = dict(prefab)
    if connections:
        out["connections"] = connections + prefab.get("connections", [])
    return out


def _dump(value, depth):
    if isinstance(value, dict):
        parts = []
        for key, item in value.items():
            name = json.dumps(key, ensure_ascii=False)
            if key in BLOCK_LISTS and isinstance(item, list) and item:
                lines = ",\n".join(" " * (depth + 1) + _dump(x, depth + 1) for x in item)
                parts.append("%s: [\n%s\n%s]" % (name, lines, " " * depth))
            else:
                parts.append("%s: %s" % (name, _dump(item, depth)))
        return "{" + ", ".join(parts) + "}"
    if isinstance(value, list):
        return "[" + ", ".join(_dump(x, depth) for x in value) + "]"
    return json.dumps(value, ensure_ascii=False)


def dumps(data):
    """The compact text of a scene, prefab or clip, ending in a newline."""
    return _dump(data, 0) + "\n"
