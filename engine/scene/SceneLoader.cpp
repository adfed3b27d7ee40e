/*
 * Turns scene JSON into live objects of a World: parse checks the outer shape of the text,
 * instantiate builds from it. Building first walks the object tree, creating objects and
 * components and registering their ids, while field values and connections are only queued as
 * pointers into the parsed JSON. The queues then run in a fixed order: fields, connections, the
 * required-field check, and fieldsLoaded if no error was found. That is why a field may name an id
 * that appears later in the file. Errors are gathered instead of stopping at the first, and a
 * single one makes instantiate destroy the roots it built.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneFields.h"
#include "engine/services/JsonInput.h"

namespace engine {

using nlohmann::json;

// A parsed scene, handed out as const by parse, so the same copy can be instantiated more than
// once. It must stay alive for the whole of instantiate, whose queues point into `doc`.
struct SceneFile {
  std::string displayName;
  json doc;
};

namespace {

// With 16 names on prefabStack a further nested prefab is refused, which bounds the recursion even
// when no name repeats.
constexpr std::size_t kMaxPrefabDepth = 16;

// A key outside these sets is an error and so fails the load. A new key must be listed here as
// well as read by the build code.
const std::set<std::string, std::less<>> kObjectKeys = {
    "name",  "id",         "tag",      "layer",  "active",    "surviveLoads", "position",
    "rotation", "scale",   "components", "children", "prefab", "overrides"};
const std::set<std::string, std::less<>> kComponentKeys = {"type", "id", "enabled", "fields"};
const std::set<std::string, std::less<>> kOverrideKeys = {"target", "component", "fields", "enabled", "active"};

// A root has an empty parent path and gets no leading slash: "" and "Tank" give "Tank", then
// "Tank" and "Gun" give "Tank/Gun".
std::string childPath(const std::string& parentPath, const std::string& name) {
  return parentPath.empty() ? name : parentPath + "/" + name;
}

// The JSON of a file: a syntax error gives its byte offset, nesting past the limit is refused
// before the loader walks the tree.
bool parseJson(std::string_view text, const std::string& name, json& out, std::string& error) {
  // `error` is written only on failure. prefabDoc relies on that, since it takes a non-empty
  // problem text as the sign that the file failed.
  std::string why;
  if (parseJsonInput(text, out, why)) return true;
  error = name + ": " + why;
  return false;
}

bool readText(const std::filesystem::path& file, std::string& out) {
  // Binary mode keeps the bytes as they are on disk, so the byte offset in a syntax error matches
  // the file even where text mode would translate line endings.
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

}  // namespace

// Everything one instantiate() needs while it builds objects and then writes their fields.
struct SceneLoader::Build {
  // One component's "fields" object, held back until the objects exist. `fields` points into the
  // scene document or a cached prefab document, and `scope` is where ids inside the values are
  // looked up.
  struct PendingFields {
    Component* component;
    const json* fields;
    const IdScope* scope;
    std::string file;
    std::string objectPath;
    std::string typeName;
  };
  // A file's "connections" list, joined in the ids of the scene or of one prefab instance.
  struct PendingConnections {
    const json* list;
    const IdScope* scope;
    std::string file;
  };

  World& world;
  std::vector<std::string>& errors;
  // Held by pointer because the queues and IdScope references keep the address of a scope while
  // more scopes are added and the vector grows.
  std::vector<std::unique_ptr<IdScope>> scopes;
  // A null entry marks a prefab that failed, so its file is not read again. The unique_ptr also
  // keeps each document at a fixed address for the pointers queued into it.
  std::map<std::string, std::unique_ptr<json>> prefabs;  // parsed prefab files, kept for the whole build
  // Why a prefab file failed: its first reader may be a lookup that reports nothing, so the reason
  // is kept for the instance that does report it.
  std::map<std::string, std::string> prefabProblems;
  std::vector<std::string> prefabStack;
  // Written front to back, so order decides which value lasts. If a prefab sets speed to 3 and an
  // override sets it to 5, the prefab's entry was queued first and the 5 is written after it.
  std::vector<PendingFields> pending;
  std::vector<PendingConnections> connections;
  // Every component created, for the check of its required fields.
  struct Created {
    Component* component;
    const IdScope* scope;
    std::string file;
    std::string objectPath;
    std::string typeName;
  };
  std::vector<Created> created;
  // Only collected while building; keepAcrossLoads is called for them once the load has ended
  // without errors.
  std::vector<GameObject*> survivors;
  std::vector<GameObject*> roots;  // in creation order, so a failed load can take back each one

  void error(const std::string& file, const std::string& object, const std::string& field, const std::string& msg) {
    errors.push_back(file + ": object \"" + object + "\": field \"" + field + "\": " + msg);
  }

  IdScope& newScope() {
    scopes.push_back(std::make_unique<IdScope>());
    return *scopes.back();
  }

  // Builds one object (and its subtree) from `j`; nullptr when nothing could be created.
  GameObject* buildObject(const json& j, GameObject* parent, IdScope& scope, const std::string& file,
                          const std::string& parentPath, const std::string& where, const std::string* nameOverride) {
    // A bad entry adds an error and is left out, but its siblings are still built, so one run can
    // report several mistakes. The recursion comes back here from applyObjectKeys for children and
    // from instantiatePrefab for a prefab's root.
    if (!j.is_object()) {
      error(file, childPath(parentPath, "?"), where, "expected an object, got " + jsonKind(j));
      return nullptr;
    }
    std::string name = "GameObject";
    if (auto it = j.find("name"); it != j.end()) {
      if (it->is_string()) name = it->get<std::string>();
      else error(file, childPath(parentPath, "?"), "name", "expected a string, got " + jsonKind(*it));
    }
    if (nameOverride) name = *nameOverride;
    // An unnamed prefab instance goes by its prefab root's name, in error lines too.
    if (auto it = j.find("prefab"); !nameOverride && !j.contains("name") && it != j.end() && it->is_string()) {
      // The reason can be dropped here because instantiatePrefab below asks for the same prefab
      // and reports it.
      std::string ignored;
      const json* doc = isSafeContentName(it->get<std::string>()) ? prefabDoc(it->get<std::string>(), ignored) : nullptr;
      // is_object has to be tested first, since value() throws on JSON of another kind. Reading
      // "root" from the const document needs the key to exist, which prefabDoc has checked.
      if (doc && (*doc)["root"].is_object() && (*doc)["root"].value("name", json()).is_string())
        name = (*doc)["root"]["name"].get<std::string>();
    }
    const std::string path = childPath(parentPath, name);
    for (const auto& [key, value] : j.items())
      if (!kObjectKeys.count(key) && !isCommentKey(key)) error(file, path, key, "unknown key \"" + key + "\" of an object");

    GameObject* go = nullptr;
    // Stays null for a plain object. For an instance it receives the ids registered inside the
    // prefab, which applyOverrides searches for targets.
    IdScope* prefabScope = nullptr;
    if (auto it = j.find("prefab"); it != j.end()) {
      go = instantiatePrefab(*it, parent, file, parentPath, path, j.contains("name") ? &name : nullptr, prefabScope);
      if (!go) return nullptr;
    } else {
      if (j.contains("overrides")) error(file, path, "overrides", "only a prefab instance has overrides");
      go = &world.createObject(name, parent);
      // A top-level prefab instance is recorded here too, by the nested call that builds the
      // prefab's root with the same null parent. The outer call does not add it again.
      if (!parent) roots.push_back(go);
    }
    // For an instance these keys act on the finished prefab root: a position of [4, 0, 0] replaces
    // the prefab's [0, 1, 0], while components and children are added to those it has. Ids given
    // here go into the outer scope, not the prefab's.
    applyObjectKeys(j, *go, parent, scope, file, path);
    if (prefabScope) applyOverrides(j, *go, *prefabScope, scope, file, path);
    // Applied after the prefab's own value and the overrides, so the instance has the last word:
    // prefab false, override true, instance false ends inactive.
    if (auto it = j.find("active"); it != j.end()) {
      if (it->is_boolean()) go->setActive(it->get<bool>());
      else error(file, path, "active", "expected a bool, got " + jsonKind(*it));
    }
    return go;
  }

  void registerId(IdScope& scope, const json& id, IdTarget target, const std::string& file, const std::string& path,
                  const std::string& field) {
    // The kind is tested before get<std::string>(), which throws on a value that is not a string.
    if (!id.is_string() || id.get<std::string>().empty())
      return error(file, path, field, "expected an id (a non-empty string), got " + jsonKind(id));
    const std::string text = id.get<std::string>();
    // The first holder keeps the id. Uniqueness holds per scope, so two instances of one prefab
    // can both contain an id "gun".
    if (scope.ids.count(text)) return error(file, path, field, "id \"" + text + "\" is used twice");
    scope.ids[text] = target;
  }

  void applyObjectKeys(const json& j, GameObject& go, GameObject* parent, IdScope& scope, const std::string& file,
                       const std::string& path) {
    if (auto it = j.find("id"); it != j.end()) registerId(scope, *it, IdTarget{&go, nullptr}, file, path, "id");
    if (auto it = j.find("tag"); it != j.end()) {
      if (it->is_string()) go.setTag(it->get<std::string>());
      else error(file, path, "tag", "expected a string, got " + jsonKind(*it));
    }
    if (auto it = j.find("layer"); it != j.end()) {
      // The range is tested as long long before narrowing to int, so 4294967301 is refused rather
      // than turning into layer 5.
      if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= 31)
        go.setLayer(it->get<int>());
      else error(file, path, "layer", "expected a layer 0-31, got " + describeJsonValue(*it));
    }
    glm::vec3 v{0.0f};
    if (auto it = j.find("position"); it != j.end()) {
      if (readVec3(*it, v)) go.transform().setLocalPosition(v);
      else error(file, path, "position", "expected a vec3 [x, y, z], got " + jsonKind(*it));
    }
    if (auto it = j.find("rotation"); it != j.end()) {
      if (readVec3(*it, v)) go.transform().setLocalEulerAngles(v);
      else error(file, path, "rotation", "expected Euler degrees [x, y, z], got " + jsonKind(*it));
    }
    if (auto it = j.find("scale"); it != j.end()) {
      if (readVec3(*it, v)) go.transform().setLocalScale(v);
      else error(file, path, "scale", "expected a vec3 [x, y, z], got " + jsonKind(*it));
    }
    if (auto it = j.find("surviveLoads"); it != j.end()) {
      // `parent` is the parent in the world, not in the file. A prefab root marked to survive is
      // accepted when its instance is at the top level and is an error when the instance sits
      // under another object.
      if (!it->is_boolean()) error(file, path, "surviveLoads", "expected a bool, got " + jsonKind(*it));
      else if (it->get<bool>() && parent) error(file, path, "surviveLoads", "only a root object can survive loads");
      else if (it->get<bool>()) survivors.push_back(&go);
    }
    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array()) error(file, path, "components", "expected a list, got " + jsonKind(*it));
      else
        for (std::size_t i = 0; i < it->size(); ++i) addComponent((*it)[i], go, scope, file, path, i);
    }
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) error(file, path, "children", "expected a list, got " + jsonKind(*it));
      else
        for (std::size_t i = 0; i < it->size(); ++i)
          buildObject((*it)[i], &go, scope, file, path, "children[" + std::to_string(i) + "]", nullptr);
    }
  }

  void addComponent(const json& c, GameObject& go, IdScope& scope, const std::string& file, const std::string& path,
                    std::size_t index) {
    const std::string where = "components[" + std::to_string(index) + "]";
    if (!c.is_object()) return error(file, path, where, "expected a component object, got " + jsonKind(c));
    for (const auto& [key, value] : c.items())
      if (!kComponentKeys.count(key) && !isCommentKey(key)) error(file, path, where + "." + key, "unknown key \"" + key + "\" of a component");
    auto typeKey = c.find("type");
    if (typeKey == c.end() || !typeKey->is_string())
      return error(file, path, where + ".type", "a component needs its registered type name");
    const std::string typeName = typeKey->get<std::string>();
    const ComponentType* type = world.registry().find(typeName);
    if (!type) return error(file, path, where + ".type", "unknown component type \"" + typeName + "\"");
    if (type->type == std::type_index(typeid(Transform)))
      return error(file, path, where + ".type", "every object has its Transform; set position, rotation and scale");
    if (!type->create) return error(file, path, where + ".type", typeName + " cannot be created from a scene");
    Component& component = go.addComponent(*type);
    created.push_back({&component, &scope, file, path, typeName});
    if (auto it = c.find("id"); it != c.end())
      registerId(scope, *it, IdTarget{&go, &component}, file, path, where + ".id");
    // Set at once instead of queued, as a bool needs no id lookup; the component's fields are
    // written later. The cast gives null for a component that is not a Behaviour.
    if (auto it = c.find("enabled"); it != c.end()) {
      auto* behaviour = dynamic_cast<Behaviour*>(&component);
      if (!it->is_boolean()) error(file, path, where + ".enabled", "expected a bool, got " + jsonKind(*it));
      else if (!behaviour) error(file, path, where + ".enabled", typeName + " is not a behaviour");
      else behaviour->setEnabled(it->get<bool>());
    }
    if (auto it = c.find("fields"); it != c.end()) {
      // Only queued, because a value may name an id that is not registered yet, such as a field in
      // objects[0] that refers to objects[5].
      if (it->is_object()) pending.push_back({&component, &*it, &scope, file, path, typeName});
      else error(file, path, where + ".fields", "expected an object of fields, got " + jsonKind(*it));
    }
  }

  // `problem` must be empty on entry, because any text in it after the checks counts as failure.
  // Returns null on failure, otherwise a pointer that stays valid for the whole build. The name is
  // not checked here, so callers run isSafeContentName first.
  const json* prefabDoc(const std::string& name, std::string& problem) {
    auto it = prefabs.find(name);
    if (it != prefabs.end()) {
      if (!it->second) problem = prefabProblems[name];
      return it->second.get();
    }
    const std::string display = "prefabs/" + name + ".json";
    std::string text;
    auto doc = std::make_unique<json>();
    if (!readText(world.assets().resolve(display), text)) {
      problem = display + ": cannot open the prefab file";
    } else if (parseJson(text, display, *doc, problem)) {
      if (!doc->is_object() || !doc->contains("root")) problem = display + ": expected an object with a \"root\" object";
      else if (doc->contains("connections") && !(*doc)["connections"].is_array())
        problem = display + ": \"connections\" is a list";
      else
        for (const auto& [key, value] : doc->items())
          if (key != "root" && key != "connections" && !isCommentKey(key))
            problem = display + ": unknown key \"" + key + "\" (a prefab file holds \"root\" and \"connections\")";
    }
    // A document with any problem is dropped whole: an unknown top-level key fails the prefab even
    // if its "root" could be built.
    if (!problem.empty()) {
      doc.reset();
      prefabProblems[name] = problem;
    }
    // Taken before the move, which leaves `doc` empty. The json object itself stays where it is,
    // so the pointer remains good.
    const json* out = doc.get();
    prefabs[name] = std::move(doc);
    return out;
  }

  GameObject* instantiatePrefab(const json& prefab, GameObject* parent, const std::string& file,
                                const std::string& parentPath, const std::string& path, const std::string* name,
                                IdScope*& localScope) {
    if (!prefab.is_string()) {
      error(file, path, "prefab", "expected a prefab name, got " + jsonKind(prefab));
      return nullptr;
    }
    const std::string prefabName = prefab.get<std::string>();
    if (!isSafeContentName(prefabName)) {
      error(file, path, "prefab", "\"" + prefabName + "\" is not a name inside the prefabs folder");
      return nullptr;
    }
    // The stack holds the prefabs being built at this moment, so A containing B containing A is
    // caught at the second A. Two instances of A side by side pass, because the name is popped
    // after each.
    if (std::find(prefabStack.begin(), prefabStack.end(), prefabName) != prefabStack.end() ||
        prefabStack.size() >= kMaxPrefabDepth) {
      error(file, path, "prefab", "prefab \"" + prefabName + "\" contains itself");
      return nullptr;
    }
    std::string problem;
    const json* doc = prefabDoc(prefabName, problem);
    if (!doc) {
      error(file, path, "prefab", problem);
      return nullptr;
    }
    // A fresh scope per instance keeps its ids apart from those of the file around it and of other
    // instances of the same prefab.
    localScope = &newScope();
    prefabStack.push_back(prefabName);
    const std::string prefabFile = "prefabs/" + prefabName + ".json (instance \"" + path + "\" in " + file + ")";
    // Takes parentPath, not path, because buildObject appends the object's name itself; with path
    // the result would read "Base/Tank/Tank".
    GameObject* root = buildObject((*doc)["root"], parent, *localScope, prefabFile, parentPath, "root", name);
    // Queued after the subtree is built, so connections of a nested prefab come before those of
    // the prefab around it, and the scene's own come last. Bindings on a shared event are added in
    // that order.
    if (auto it = doc->find("connections"); root && it != doc->end()) connections.push_back({&*it, localScope, prefabFile});
    prefabStack.pop_back();
    return root;
  }

  // Overrides name their target by its id inside the prefab; the values they write resolve ids
  // in the scope that holds the instance.
  void applyOverrides(const json& j, GameObject& root, const IdScope& local, IdScope& outer, const std::string& file,
                      const std::string& path) {
    auto it = j.find("overrides");
    if (it == j.end()) return;
    if (!it->is_array()) return error(file, path, "overrides", "expected a list, got " + jsonKind(*it));
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& o = (*it)[i];
      const std::string where = "overrides[" + std::to_string(i) + "]";
      if (!o.is_object()) {
        error(file, path, where, "expected an object, got " + jsonKind(o));
        continue;
      }
      for (const auto& [key, value] : o.items())
        if (!kOverrideKeys.count(key) && !isCommentKey(key)) error(file, path, where + "." + key, "unknown key \"" + key + "\" of an override");
      // Without a "target" the override applies to the root of the instance.
      GameObject* target = &root;
      if (auto t = o.find("target"); t != o.end()) {
        // Searches this instance's ids only. Objects inside a nested prefab have a scope of their
        // own, but the nested instance itself is found by the id this prefab gave it. An id that
        // names a component leads to the object holding it.
        const IdTarget* found = t->is_string() ? local.find(t->get<std::string>()) : nullptr;
        if (!found) {
          error(file, path, where + ".target", "unknown id " + describeJsonValue(*t) + " inside the prefab");
          continue;
        }
        target = found->object;
      }
      const std::string targetPath = target == &root ? path : path + "/" + target->name();
      if (auto a = o.find("active"); a != o.end()) {
        if (a->is_boolean()) target->setActive(a->get<bool>());
        else error(file, targetPath, where + ".active", "expected a bool, got " + jsonKind(*a));
      }
      auto fields = o.find("fields");
      auto enabled = o.find("enabled");
      auto comp = o.find("component");
      // "active" belongs to the object and was handled above, so an override without "component"
      // is complete at this point.
      if (comp == o.end()) {
        if (fields != o.end() || enabled != o.end())
          error(file, targetPath, where, "an override of fields or enabled names its \"component\"");
        continue;
      }
      if (!comp->is_string()) {
        error(file, targetPath, where + ".component", "expected a component type name, got " + jsonKind(*comp));
        continue;
      }
      const std::string typeName = comp->get<std::string>();
      const ComponentType* type = world.registry().find(typeName);
      Component* component = nullptr;
      // The first component of the type in components() order is taken; later ones of the same
      // type are left alone.
      for (const auto& c : target->components())
        if (type && !component && c->type() == type) component = c.get();
      if (!component) {
        error(file, targetPath, where + ".component",
              type ? "the prefab's object has no " + typeName : "unknown component type \"" + typeName + "\"");
        continue;
      }
      if (enabled != o.end()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        if (!enabled->is_boolean()) error(file, targetPath, where + ".enabled", "expected a bool, got " + jsonKind(*enabled));
        else if (!behaviour) error(file, targetPath, where + ".enabled", typeName + " is not a behaviour");
        else behaviour->setEnabled(enabled->get<bool>());
      }
      if (fields == o.end()) continue;
      // Queued behind the fields of the prefab itself, whose objects are already built, so the
      // override is written later. Its ids resolve in `outer`, which lets it point at objects of
      // the surrounding scene.
      if (fields->is_object()) pending.push_back({component, &*fields, &outer, file, targetPath, typeName});
      else error(file, targetPath, where + ".fields", "expected an object of fields, got " + jsonKind(*fields));
    }
  }

  void writeFields() {
    for (const auto& p : pending) {
      FieldContext ctx{world, *p.scope, p.file, p.objectPath, errors};
      // An exception from one component becomes an error line, and the rest of the queue is still
      // written.
      try {
        writeComponentFields(ctx, *p.component, p.typeName, *p.fields);
      } catch (const std::exception& e) {
        ctx.error(p.typeName, std::string("describe failed: ") + e.what());
      }
    }
  }

  // Last, once every field and connection is in: the references a component relies on.
  void checkRequired() {
    // Goes through the created components rather than the pending fields, so one authored without
    // any "fields" is checked as well.
    for (const auto& c : created) {
      const FieldContext ctx{world, *c.scope, c.file, c.objectPath, errors};
      try {
        checkRequiredFields(ctx, *c.component, c.typeName);
      } catch (const std::exception&) {
        // A describe that throws was reported when its fields were written.
      }
    }
  }

  // After every field: a connection adds to whatever bindings its event was authored with.
  void joinConnections() {
    for (const auto& c : connections) {
      // A connection belongs to a file and not to one object, so the object path is given as "?".
      const FieldContext ctx{world, *c.scope, c.file, "?", errors};
      for (std::size_t i = 0; i < c.list->size(); ++i)
        addConnection(ctx, (*c.list)[i], "connections[" + std::to_string(i) + "]");
    }
  }
};

SceneLoader::SceneLoader(World& world) : world_(world) {}
SceneLoader::~SceneLoader() = default;

// Keeps the line in errors_ for the caller and sends it to the world's log as well.
void SceneLoader::report(const std::string& line) {
  errors_.push_back(line);
  world_.log().error(line);
}

std::shared_ptr<const SceneFile> SceneLoader::read(const std::filesystem::path& file, std::string displayName) {
  errors_.clear();
  if (displayName.empty()) displayName = file.string();
  std::string text;
  if (!readText(file, text)) {
    report(displayName + ": cannot open the scene file");
    return nullptr;
  }
  return parse(text, std::move(displayName));
}

std::shared_ptr<const SceneFile> SceneLoader::parse(std::string_view text, std::string displayName) {
  errors_.clear();
  auto out = std::make_shared<SceneFile>();
  out->displayName = std::move(displayName);
  std::string problem;
  if (!parseJson(text, out->displayName, out->doc, problem)) {
    report(problem);
    return nullptr;
  }
  // instantiate depends on this check: it reads "objects" from a const document, where operator[]
  // requires the key to exist.
  if (!out->doc.is_object() || !out->doc.contains("objects") || !out->doc["objects"].is_array()) {
    report(out->displayName + ": expected an object with a list \"objects\"");
    return nullptr;
  }
  if (out->doc.contains("connections") && !out->doc["connections"].is_array()) {
    report(out->displayName + ": \"connections\" is a list");
    return nullptr;
  }
  for (const auto& [key, value] : out->doc.items())
    if (key != "objects" && key != "connections" && !isCommentKey(key)) {
      report(out->displayName + ": unknown key \"" + key + "\" (a scene file holds \"objects\" and \"connections\")");
      return nullptr;
    }
  return out;
}

bool SceneLoader::instantiate(const SceneFile& file, Scene& scene) {
  // Both lists describe the latest call. roots_ is filled again only on success, so it stays empty
  // after a failed load.
  errors_.clear();
  roots_.clear();
  std::vector<std::string> errors;
  // Members are filled by position. The two references must be bound here and have to stay first
  // in Build unless this line changes too.
  Build build{world_, errors, {}, {}, {}, {}, {}, {}, {}, {}, {}};
  IdScope& sceneScope = build.newScope();

  world_.setActiveScene(scene);
  world_.sceneLoading(scene);
  // endBatch has to follow on both outcomes. The catch below turns a std::exception from the build
  // into an error line, so it does not skip that call.
  world_.beginBatch();
  const json& objects = file.doc["objects"];
  // The checks above each value should leave nothing to throw; should one slip through, the
  // load still fails as a load error rather than as a crash.
  try {
    for (std::size_t i = 0; i < objects.size(); ++i) {
      build.buildObject(objects[i], nullptr, sceneScope, file.displayName, "", "objects[" + std::to_string(i) + "]",
                        nullptr);
    }
    if (auto it = file.doc.find("connections"); it != file.doc.end())
      build.connections.push_back({&*it, &sceneScope, file.displayName});
    // The order matters: writing fields may set an event's bindings, connections add to them, and
    // required fields can be judged only when both are in.
    build.writeFields();
    build.joinConnections();
    build.checkRequired();
    // Called only when the whole scene is filled in and without errors, so no component is told
    // its fields are loaded in a scene already known to have failed. A throw in here still undoes
    // the load.
    if (errors.empty())
      for (const auto& c : build.created) c.component->fieldsLoaded();
  } catch (const std::exception& e) {
    errors.push_back(file.displayName + ": " + e.what());
  }
  const bool ok = errors.empty();
  if (ok) {
    for (GameObject* survivor : build.survivors) world_.keepAcrossLoads(*survivor);
    for (GameObject* root : build.roots) roots_.emplace_back(root);
  } else {
    // Each root is tested first, because one that is no longer alive must not be destroyed a
    // second time.
    for (GameObject* root : build.roots)
      if (root->isAlive()) world_.destroyImmediate(*root);
  }
  for (const auto& line : errors) report(line);
  world_.endBatch();
  return ok;
}

bool SceneLoader::load(const std::filesystem::path& file, Scene& scene, std::string displayName) {
  auto parsed = read(file, std::move(displayName));
  // When reading fails, instantiate is not run, so the scene is left untouched and errors_ still
  // holds the reason.
  return parsed && instantiate(*parsed, scene);
}

std::vector<GameObject*> SceneLoader::roots() const {
  std::vector<GameObject*> out;
  // Entries whose get() gives null are left out, so the result can be shorter than the number of
  // roots the load built.
  for (const auto& r : roots_)
    if (GameObject* go = r.get()) out.push_back(go);
  return out;
}

}  // namespace engine
