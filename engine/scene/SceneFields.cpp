/*
 * Writes JSON values into the fields that components list through describe(), joins signals to
 * operations, and checks required fields. A FieldWriter visits a component's fields, looks each
 * name up in the JSON and hands the slot to SlotWriter, which picks the conversion by the slot's
 * type and comes back to itself for list items and nested structs. Event fields and the scene's
 * connections share one binding routine; they differ in their key names and in how the signal is
 * found. A bad value does not stop the work: the problem goes to the context's error list under
 * the field's path, and the next field is tried. The required check reads what the fields hold at
 * that moment, so it belongs after all writing.
 */
#include "engine/scene/SceneFields.h"

#include <cmath>
#include <set>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Binding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/Operations.h"
#include "engine/services/JsonInput.h"

namespace engine {

using nlohmann::json;

// Const methods can call this because the line goes to the error list the context shares. A line
// reads like: level.json: object "Root/Door": field "Door.speed": expected a number, got a string.
void FieldContext::error(const std::string& field, const std::string& message) const {
  errors.push_back(file + ": object \"" + objectPath + "\": field \"" + field + "\": " + message);
}

// The words carry their article so that they fit after "expected ..., got" in an error line.
std::string jsonKind(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a bool";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an int";
    case json::value_t::number_float: {
      // Only the yes or no of the conversion matters here: a float field also refuses a number
      // that jsonFloat cannot take, and "expected a number, got a float" would then explain
      // nothing.
      float ignored = 0.0f;
      return jsonFloat(v, ignored) ? "a float" : "a number too large for a float (" + v.dump() + ")";
    }
    case json::value_t::string: return "a string";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

bool readVec3(const json& v, glm::vec3& out) {
  if (!v.is_array() || v.size() != 3) return false;
  // Reads into a local first, so a list such as [1, 2, "x"] leaves the caller's vector as it was.
  glm::vec3 read{0.0f};
  for (int i = 0; i < 3; ++i)
    if (!jsonFloat(v[i], read[i])) return false;
  out = read;
  return true;
}

namespace {

// Takes JSON integers only: 3 passes, while 3.0 is a float to the parser and is refused. On
// refusal `out` keeps its value.
bool readInt(const json& v, int& out) {
  if (v.is_number_integer()) {
    const auto wide = v.get<long long>();
    // Checked while still wide, since narrowing first would hide the overflow: 2147483648 is
    // refused here instead of turning into a negative int.
    if (wide < INT32_MIN || wide > INT32_MAX) return false;
    out = static_cast<int>(wide);
    return true;
  }
  if (v.is_number_unsigned()) {
    const auto wide = v.get<unsigned long long>();
    if (wide > static_cast<unsigned long long>(INT32_MAX)) return false;
    out = static_cast<int>(wide);
    return true;
  }
  return false;
}

// Returns -1 for anything but a hex digit, which readColor tests for. Both cases are read: 'b' and
// 'B' give 1 + 10 = 11.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb", "#rrggbbaa", or [r, g, b] / [r, g, b, a] with channels in 0..1.
bool readColor(const json& v, Color& out) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    // The exact lengths guarantee whole pairs of digits, so s[i + 1] below stays inside the text
    // and k never passes 3.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Alpha starts at 1, so the forms without it are opaque.
    float ch[4] = {1, 1, 1, 1};
    // Steps over the '#' and then two digits at a time. "#ff8000" gives 255/255 = 1, 128/255 =
    // about 0.502 and 0, and alpha keeps its 1.
    for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
      const int hi = hexValue(s[i]);
      const int lo = hexValue(s[i + 1]);
      if (hi < 0 || lo < 0) return false;
      ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color{ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
  float ch[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < v.size(); ++i)
    if (!jsonFloat(v[i], ch[i])) return false;
  out = Color{ch[0], ch[1], ch[2], ch[3]};
  return true;
}

// typeid on a reference to a polymorphic object gives its most derived type, so the name is that
// of the actual component and not of its base.
std::string typeNameOf(World& world, const Component& c) {
  return world.registry().nameOf(std::type_index(typeid(c)));
}

// An empty list becomes "none", so that error lines never end in an empty pair of brackets.
std::string joined(const std::vector<std::string>& names) {
  if (names.empty()) return "none";
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

class FieldWriter;

// The key names of a binding: inside an event field, or in a scene's connections list.
struct BindingKeys {
  // The id of an object or of a single component.
  const char* target;
  // Optional: the type name that picks one component of the target object.
  const char* component;
  const char* operation;
  // Optional: without it, or with null, the binding carries no argument of its own.
  const char* argument;
  const char* shape;  // for the error line of a binding that is not an object
};
constexpr BindingKeys kFieldBindingKeys{"target", "component", "op", "arg", "a binding {\"target\", \"op\", ...}"};
// bindingFrom recognises a connection by the address of this very object. Pass it by reference; a
// copy would be treated as an event field's binding, and "source" and "signal" would be refused.
constexpr BindingKeys kConnectionKeys{"target", "component", "operation", "argument",
                                      "a connection {\"source\", \"signal\", \"target\", \"operation\", ...}"};

// Writes one value into one slot.
class SlotWriter {
 public:
  SlotWriter(const FieldContext& ctx, std::string typeName) : ctx_(ctx), typeName_(std::move(typeName)) {}

  // `path` is where the value sits, for error lines, and grows on the way down:
  // "Spawner.waves[2].delay" is field delay of the third item of waves.
  void write(const FieldSlot& slot, const json& v, const std::string& path) {
    if (auto p = std::get_if<bool*>(&slot)) {
      if (!v.is_boolean()) return wrongType(path, "a bool", v);
      **p = v.get<bool>();
    } else if (auto p = std::get_if<int*>(&slot)) {
      if (!readInt(v, **p)) return wrongType(path, "an int", v);
    } else if (auto p = std::get_if<float*>(&slot)) {
      if (!jsonFloat(v, **p)) return wrongType(path, "a number", v);
    } else if (auto p = std::get_if<std::string*>(&slot)) {
      if (!v.is_string()) return wrongType(path, "a string", v);
      **p = v.get<std::string>();
    } else if (auto p = std::get_if<glm::vec2*>(&slot)) {
      // Both numbers must convert before the field is touched, so a half-good pair changes
      // nothing.
      glm::vec2 read{0.0f};
      if (!v.is_array() || v.size() != 2 || !jsonFloat(v[0], read.x) || !jsonFloat(v[1], read.y))
        return wrongType(path, "a vec2 [x, y]", v);
      **p = read;
    } else if (auto p = std::get_if<glm::vec3*>(&slot)) {
      if (!readVec3(v, **p)) return wrongType(path, "a vec3 [x, y, z]", v);
    } else if (auto p = std::get_if<Color*>(&slot)) {
      if (!readColor(v, **p)) return wrongType(path, "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])", v);
    } else if (auto p = std::get_if<Ref<GameObject>*>(&slot)) {
      writeObjectRef(**p, v, path);
    } else if (auto p = std::get_if<ComponentRefSlot>(&slot)) {
      writeComponentRef(*p, v, path);
    } else if (auto p = std::get_if<AssetSlot>(&slot)) {
      writeAsset(*p, v, path);
    } else if (auto p = std::get_if<EnumSlot>(&slot)) {
      writeEnum(*p, v, path);
    } else if (auto p = std::get_if<StructSlot>(&slot)) {
      writeStruct(*p, v, path);
    } else if (auto p = std::get_if<std::shared_ptr<ListSlot>>(&slot)) {
      writeList(**p, v, path);
    } else if (auto p = std::get_if<ValueSignal*>(&slot)) {
      writeEvent(**p, v, path);
    }
  }

  const FieldContext& ctx() const { return ctx_; }
  const std::string& typeName() const { return typeName_; }

  // The way in for addConnection, which has already found the signal itself and so needs no event
  // slot.
  bool connectionBinding(const json& c, const std::string& path, Binding& out) {
    return bindingFrom(c, path, kConnectionKeys, out);
  }

 private:
  void wrongType(const std::string& path, const char* expected, const json& v) {
    ctx_.error(path, std::string("expected ") + expected + ", got " + jsonKind(v));
  }

  // Returns nullptr only after reporting why, so callers just stop. Reference fields accept null,
  // but they deal with it before coming here.
  const IdTarget* lookUp(const json& v, const std::string& path) {
    if (!v.is_string()) {
      wrongType(path, "an id (a string) or null", v);
      return nullptr;
    }
    const std::string id = v.get<std::string>();
    const IdTarget* target = ctx_.scope.find(id);
    if (!target) ctx_.error(path, "unknown id \"" + id + "\"");
    return target;
  }

  // Null clears the reference, while an unknown id leaves the old one in place. The target's
  // object is used even when the id names a component.
  void writeObjectRef(Ref<GameObject>& ref, const json& v, const std::string& path) {
    if (v.is_null()) return ref.reset();
    if (const IdTarget* t = lookUp(v, path)) ref.reset(t->object);
  }

  void writeComponentRef(const ComponentRefSlot& slot, const json& v, const std::string& path) {
    const std::string wanted = ctx_.world.registry().nameOf(slot.type);
    if (v.is_null()) return slot.set(nullptr);
    const IdTarget* t = lookUp(v, path);
    if (!t) return;
    const std::string id = v.get<std::string>();
    if (t->component) {
      // An id that names a component means exactly that one: when its type does not fit, the other
      // components of its object are not tried.
      if (!slot.accepts(t->component))
        return ctx_.error(path, "id \"" + id + "\" is a " + typeNameOf(ctx_.world, *t->component) + ", not a " + wanted);
      return slot.set(t->component);
    }
    // An id that names an object stands for its first component, in component order, that the slot
    // accepts.
    for (const auto& c : t->object->components())
      if (slot.accepts(c.get())) return slot.set(c.get());
    ctx_.error(path, "object \"" + id + "\" has no " + wanted);
  }

  void writeAsset(const AssetSlot& slot, const json& v, const std::string& path) {
    if (v.is_null()) {
      slot.set(nullptr);
      return;
    }
    if (!v.is_string()) return wrongType(path, "an asset path (a string) or null", v);
    std::string problem;
    // Loading and storing can fail separately: load explains its own failure in `problem`, while
    // set returns false for an asset that loaded but does not suit the slot.
    auto asset = ctx_.world.assets().load(slot.kind, v.get<std::string>(), problem);
    if (!asset) return ctx_.error(path, problem);
    if (!slot.set(asset)) ctx_.error(path, v.get<std::string>() + " is not a " + slot.kind);
  }

  // Values are matched by exact name, never by number. The names are gathered first because both
  // error lines list them.
  void writeEnum(const EnumSlot& slot, const json& v, const std::string& path) {
    std::vector<std::string> names;
    for (const auto& [name, value] : slot.names) names.push_back(name);
    if (!v.is_string()) return wrongType(path, ("one of " + joined(names)).c_str(), v);
    const std::string given = v.get<std::string>();
    for (const auto& [name, value] : slot.names)
      if (name == given) {
        *slot.value = value;
        return;
      }
    ctx_.error(path, "unknown value \"" + given + "\" (one of " + joined(names) + ")");
  }

  void writeStruct(const StructSlot& slot, const json& v, const std::string& path);

  void writeList(const ListSlot& slot, const json& v, const std::string& path) {
    if (!v.is_array()) return wrongType(path, "a list", v);
    // Sized before any item is written, so that at(i) has an element to point to. The JSON sets
    // the length: [] empties the list, and an item that fails to convert still takes up its place.
    slot.resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) write(slot.at(i), v[i], path + "[" + std::to_string(i) + "]");
  }

  void writeEvent(ValueSignal& event, const json& v, const std::string& path) {
    // Tested before the old bindings are cleared, so a value of the wrong type leaves them
    // standing. An empty list is valid and unbinds everything.
    if (!v.is_array()) return wrongType(path, "a list of bindings", v);
    // An authored event replaces what a prefab or the class itself bound before.
    clearBindings(event);
    for (std::size_t i = 0; i < v.size(); ++i) {
      // A new Binding for each item, since bindingFrom may have filled part of it before failing.
      // A bad item is skipped and the others are still bound, in order.
      Binding binding;
      if (bindingFrom(v[i], path + "[" + std::to_string(i) + "]", binding)) bind(event, std::move(binding));
    }
  }

  bool bindingFrom(const json& b, const std::string& path, Binding& out) {
    return bindingFrom(b, path, kFieldBindingKeys, out);
  }
  bool bindingFrom(const json& b, const std::string& path, const BindingKeys& keys, Binding& out);
  Component* bindingTarget(const json& b, const std::string& path, const BindingKeys& keys, const std::string& opName);
  bool bindingArgument(const json& a, const std::string& path, Value& out);

  // Held by reference, so the context must outlive the writer.
  const FieldContext& ctx_;
  // The component's type, used when an unknown key is reported, also for keys inside nested
  // structs.
  std::string typeName_;
};

// Visits the fields a component (or a struct) lists and writes the matching JSON keys.
class FieldWriter : public Describer {
 public:
  FieldWriter(SlotWriter& slots, const json& fields, std::string prefix)
      : slots_(slots), fields_(fields), prefix_(std::move(prefix)) {}

  void visitField(std::string_view name, FieldSlot slot) override {
    const std::string key(name);
    if (seen_.count(key)) return;  // a subclass repeating its base's name: the first one wins
    // Marked before the value is written, so a key whose value is refused is not reported a second
    // time as unknown.
    seen_.insert(key);
    auto it = fields_.find(key);
    // A key that is absent leaves the field at the value it already has.
    if (it == fields_.end()) return;
    slots_.write(slot, *it, prefix_ + key);
  }

  // Call only after describe() has visited the fields; before that, every key except the comment
  // keys would count as unknown.
  void reportUnknown() {
    for (const auto& [key, value] : fields_.items())
      if (!seen_.count(key) && !isCommentKey(key))
        slots_.ctx().error(prefix_ + key, "unknown field \"" + key + "\" of " + slots_.typeName());
  }

 private:
  SlotWriter& slots_;
  const json& fields_;
  std::string prefix_;
  std::set<std::string> seen_;
};

// Defined down here because it needs the complete FieldWriter. The inner writer shares this
// SlotWriter and has its own set of seen names, so a struct may reuse a name of the component
// around it. With path "Door.hinge", field angle is reported as "Door.hinge.angle".
void SlotWriter::writeStruct(const StructSlot& slot, const json& v, const std::string& path) {
  if (!v.is_object()) return wrongType(path, "an object of fields", v);
  FieldWriter inner(*this, v, path + ".");
  slot.describe(inner);
  inner.reportUnknown();
}

// Returns false once an error has been reported. `out` may then already hold a target and
// operation, as the argument is checked last, so callers must drop it.
bool SlotWriter::bindingFrom(const json& b, const std::string& path, const BindingKeys& keys, Binding& out) {
  if (!b.is_object()) {
    wrongType(path, keys.shape, b);
    return false;
  }
  const bool connection = &keys == &kConnectionKeys;
  // Unknown keys are refused before anything is resolved, so a misspelt optional key, such as
  // "agr" for "arg", cannot slip by as a binding without an argument.
  for (const auto& [key, value] : b.items()) {
    if (isCommentKey(key) || key == keys.target || key == keys.component || key == keys.operation ||
        key == keys.argument)
      continue;
    // These two were already read by addConnection; in an event field's binding they are errors.
    if (connection && (key == "source" || key == "signal")) continue;
    ctx_.error(path, "unknown key \"" + key + "\" in " + (connection ? "a connection (source, signal, " : "a binding (") +
                         keys.target + ", " + keys.component + ", " + keys.operation + ", " + keys.argument + ")");
    return false;
  }
  // The name is needed before the target, because bindingTarget may have to choose a component by
  // it.
  auto op = b.find(keys.operation);
  if (op == b.end() || !op->is_string()) {
    ctx_.error(path + "." + keys.operation, std::string("a ") + (connection ? "connection" : "binding") +
                                                " needs the operation's name");
    return false;
  }
  const std::string opName = op->get<std::string>();
  Component* target = bindingTarget(b, path, keys, opName);
  if (!target) return false;
  // Still has to be looked up: a component picked by its id or its type name has not been checked
  // for the operation.
  auto slot = findOperation(*target, opName);
  if (!slot) {
    ctx_.error(path + "." + keys.operation, "unknown operation \"" + opName + "\" of " +
                                                typeNameOf(ctx_.world, *target) + " (operations: " +
                                                joined(operationNames(*target)) + ")");
    return false;
  }
  out.target = Ref<Component>(target);
  out.operation = opName;
  out.op = std::move(*slot);
  auto arg = b.find(keys.argument);
  // No argument is fine whatever the operation takes; hasArgument is then left as the caller's new
  // Binding had it.
  if (arg == b.end() || arg->is_null()) return true;
  const std::string argPath = path + "." + keys.argument;
  Value value;
  if (!bindingArgument(*arg, argPath, value)) return false;
  // Must come before argumentFits, which accepts any argument for an operation that takes none. In
  // a scene file such an argument is reported instead of dropped.
  if (out.op.arg == ValueKind::None) {
    ctx_.error(argPath, "operation \"" + opName + "\" takes no argument");
    return false;
  }
  if (!argumentFits(out.op.arg, value)) {
    ctx_.error(argPath, "operation \"" + opName + "\" takes " + valueKindName(out.op.arg) + ", got " +
                            valueKindName(kindOf(value)));
    return false;
  }
  // argumentFits lets an int through for a float, so it is converted here: 2 is stored as 2.0f,
  // and the stored kind matches the operation's.
  if (out.op.arg == ValueKind::Float && kindOf(value) == ValueKind::Int) value = static_cast<float>(std::get<int>(value));
  out.hasArgument = true;
  out.argument = std::move(value);
  return true;
}

// Picks the component in one of three ways: the id names it, the component key gives its type, or
// the operation's name decides. Returns nullptr after reporting an error.
Component* SlotWriter::bindingTarget(const json& b, const std::string& path, const BindingKeys& keys,
                                     const std::string& opName) {
  const std::string targetPath = path + "." + keys.target;
  const std::string componentPath = path + "." + keys.component;
  auto targetKey = b.find(keys.target);
  if (targetKey == b.end()) {
    ctx_.error(targetPath, "a binding needs a target id");
    return nullptr;
  }
  const IdTarget* t = lookUp(*targetKey, targetPath);
  if (!t) return nullptr;
  // lookUp has succeeded, so the value is known to be a string.
  const std::string id = targetKey->get<std::string>();
  auto comp = b.find(keys.component);
  if (comp != b.end() && !comp->is_string()) {
    wrongType(componentPath, "a component type name", *comp);
    return nullptr;
  }
  if (t->component) {
    // With a component's id the type key is redundant but must agree, by its exact registered
    // name; the name of a base type does not count.
    if (comp != b.end() && typeNameOf(ctx_.world, *t->component) != comp->get<std::string>()) {
      ctx_.error(componentPath, "id \"" + id + "\" is a " + typeNameOf(ctx_.world, *t->component) + ", not a " +
                                    comp->get<std::string>());
      return nullptr;
    }
    return t->component;
  }
  if (comp != b.end()) {
    const std::string wanted = comp->get<std::string>();
    const ComponentType* type = ctx_.world.registry().find(wanted);
    if (!type) {
      ctx_.error(componentPath, "unknown component type \"" + wanted + "\"");
      return nullptr;
    }
    // Compares the registered type itself, so a component of a derived type does not match, unlike
    // in component reference fields, where the slot decides what it accepts.
    for (const auto& c : t->object->components())
      if (c->type() == type) return c.get();
    ctx_.error(componentPath, "object \"" + id + "\" has no " + wanted);
    return nullptr;
  }
  // Without a type, the first component of the object that has the operation.
  for (const auto& c : t->object->components())
    if (findOperation(*c, opName)) return c.get();
  // Collects what could have been called, leaving out components without operations, for example
  // "Door: open, close; Lamp: toggle".
  std::string offered;
  for (const auto& c : t->object->components()) {
    auto names = operationNames(*c);
    if (!names.empty()) offered += (offered.empty() ? "" : "; ") + typeNameOf(ctx_.world, *c) + ": " + joined(names);
  }
  ctx_.error(path + "." + keys.operation, "no component of object \"" + id + "\" has an operation \"" + opName +
                                              "\"" + (offered.empty() ? std::string() : " (" + offered + ")"));
  return nullptr;
}

// The JSON decides the kind of value here; whether it suits the operation is bindingFrom's
// concern. So 2 becomes an int and 2.0 a float, while 3000000000 fits neither branch and is
// reported.
bool SlotWriter::bindingArgument(const json& a, const std::string& path, Value& out) {
  int i = 0;
  if (a.is_boolean()) out = a.get<bool>();
  else if (readInt(a, i)) out = i;
  else if (float f = 0.0f; a.is_number_float() && jsonFloat(a, f)) out = f;
  else if (a.is_string()) out = a.get<std::string>();
  else if (a.is_object() && a.size() == 1 && a.contains("object")) {
    // The id may also name a component; the argument is then that target's object.
    const IdTarget* t = lookUp(a["object"], path + ".object");
    if (!t) return false;
    out = Ref<GameObject>(t->object);
  } else {
    wrongType(path, "an int, float, bool, string or {\"object\": id}", a);
    return false;
  }
  return true;
}

// Finds a component's event field by name, and lists the names of all of them.
class EventFinder : public Describer {
 public:
  explicit EventFinder(std::string_view wanted) : wanted_(wanted) {}
  // Looks only at event fields the component lists directly; one inside a struct or a list is not
  // found. The first match wins, as in FieldWriter, but names are still gathered after it for the
  // error line.
  void visitField(std::string_view name, FieldSlot slot) override {
    auto* event = std::get_if<ValueSignal*>(&slot);
    if (!event) return;
    names.emplace_back(name);
    if (!found && name == wanted_) found = *event;
  }
  // Stays null when describe() lists no event of the wanted name.
  ValueSignal* found = nullptr;
  std::vector<std::string> names;

 private:
  // Only a view, so the text passed in must outlive the finder.
  std::string_view wanted_;
};

// Checks the fields a component marks required, once the load has written them all.
class RequiredChecker : public Describer {
 public:
  RequiredChecker(const FieldContext& ctx, std::string prefix) : ctx_(ctx), prefix_(std::move(prefix)) {}
  // Fields that are not marked required may hold anything.
  void visitField(std::string_view, FieldSlot) override {}
  void visitRequired(std::string_view name, FieldSlot slot) override { check(slot, prefix_ + std::string(name)); }

 private:
  // Starts from "set" because only references, assets and lists can be unset; a required bool,
  // number or string passes with any value.
  void check(const FieldSlot& slot, const std::string& path) {
    bool set = true;
    if (auto p = std::get_if<Ref<GameObject>*>(&slot)) set = (*p)->get() != nullptr;
    else if (auto p = std::get_if<ComponentRefSlot>(&slot)) set = p->get() != nullptr;
    else if (auto p = std::get_if<AssetSlot>(&slot)) set = p->isSet();
    else if (auto p = std::get_if<std::shared_ptr<ListSlot>>(&slot)) {
      // A required list needs at least one item, and each item is checked by the same rule: a null
      // second entry is reported as "Spawner.points[1]". `set` stays true for the list itself,
      // which adds no error of its own.
      const std::size_t n = (*p)->size();
      if (n == 0) return ctx_.error(path, "required, but the list is empty");
      for (std::size_t i = 0; i < n; ++i) check((*p)->at(i), path + "[" + std::to_string(i) + "]");
    }
    if (!set) ctx_.error(path, "required, but not set");
  }

  const FieldContext& ctx_;
  std::string prefix_;
};

// Walks up to the root and puts each parent in front: Handle becomes "Door/Handle", then
// "Root/Door/Handle".
std::string objectPathOf(const GameObject& object) {
  std::string path = object.name();
  for (Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

}  // namespace

// `where` is the connection's place in the file and starts the field path of its error lines. Any
// failure is reported and leaves the signals as they were.
void addConnection(const FieldContext& ctx, const json& connection, const std::string& where) {
  if (!connection.is_object())
    return ctx.error(where, "expected a connection {\"source\", \"signal\", \"target\", \"operation\", ...}, got " +
                                jsonKind(connection));
  auto source = connection.find("source");
  auto signal = connection.find("signal");
  if (source == connection.end() || !source->is_string())
    return ctx.error(where + ".source", "a connection needs the id of the object whose signal it joins");
  if (signal == connection.end() || !signal->is_string())
    return ctx.error(where + ".signal", "a connection needs the name of the source's event field");
  const std::string sourceId = source->get<std::string>();
  const IdTarget* from = ctx.scope.find(sourceId);
  if (!from) return ctx.error(where + ".source", "unknown id \"" + sourceId + "\"");
  // From here on errors name the source object instead of the caller's. The error list is the same
  // one, so they still reach the caller.
  const FieldContext at{ctx.world, ctx.scope, ctx.file, objectPathOf(*from->object), ctx.errors};

  const std::string signalName = signal->get<std::string>();
  ValueSignal* event = nullptr;
  std::vector<std::string> offered;
  // Goes on collecting names after a match, since `offered` must be complete when nothing matches;
  // the first event found is kept.
  const auto search = [&](Component& c) {
    EventFinder finder(signalName);
    c.describe(finder);
    for (const auto& n : finder.names) offered.push_back(typeNameOf(ctx.world, c) + "." + n);
    if (!event) event = finder.found;
  };
  // A component's id limits the search to that component; an object's id searches all of its
  // components in order.
  if (from->component) search(*from->component);
  else
    for (const auto& c : from->object->components()) search(*c);
  if (!event)
    return at.error(where + ".signal", "id \"" + sourceId + "\" has no event \"" + signalName + "\" (events: " +
                                           joined(offered) + ")");
  // The empty type name is never shown: it appears only in errors about unknown fields, which a
  // connection does not go through. `at` has to stay alive as long as `slots` refers to it.
  SlotWriter slots(at, std::string());
  Binding binding;
  // Existing bindings are not cleared here, so several connections can join one signal. Writing
  // the same event field afterwards would clear them, so connections must come after the fields.
  if (slots.connectionBinding(connection, where, binding)) bind(*event, std::move(binding));
}

// Run this only once the references are filled in; earlier, a reference still to be written would
// be reported as not set.
void checkRequiredFields(const FieldContext& ctx, Component& component, const std::string& typeName) {
  RequiredChecker checker(ctx, typeName + ".");
  component.describe(checker);
}

// Fields the JSON does not mention keep their values, so a second call can lay further values over
// the first. `typeName` only serves the error lines.
void writeComponentFields(const FieldContext& ctx, Component& component, const std::string& typeName,
                          const json& fields) {
  SlotWriter slots(ctx, typeName);
  FieldWriter writer(slots, fields, typeName + ".");
  component.describe(writer);
  writer.reportUnknown();
}

}  // namespace engine
