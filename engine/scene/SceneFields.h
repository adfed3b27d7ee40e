#pragma once
// Internal to the scene loader: writing authored JSON values into the slots a component's
// describe() lists. Only the loader's own sources include this (it pulls in nlohmann/json).
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Describe.h"

namespace engine {

class Component;
class GameObject;
class World;

// What an authored id names: an object, or one component of it.
struct IdTarget {
  GameObject* object = nullptr;
  Component* component = nullptr;  // empty for an object id
};

// The ids of one scene file or one prefab instance; ids never leak between scopes.
struct IdScope {
  std::map<std::string, IdTarget, std::less<>> ids;
  const IdTarget* find(const std::string& id) const {
    auto it = ids.find(id);
    return it == ids.end() ? nullptr : &it->second;
  }
};

// Where a value is written, for error lines: file, object path and field path.
struct FieldContext {
  World& world;
  const IdScope& scope;
  std::string file;
  std::string objectPath;
  std::vector<std::string>& errors;

  void error(const std::string& field, const std::string& message) const;
};

// Writes every key of `fields` (a JSON object) into the matching fields of `component`;
// a key the component does not list is an error. `typeName` is the component's registered name.
void writeComponentFields(const FieldContext& ctx, Component& component, const std::string& typeName,
                          const nlohmann::json& fields);

// Reports each field `component` marks required that is still empty (a reference not set, a
// list empty or with an empty entry).
void checkRequiredFields(const FieldContext& ctx, Component& component, const std::string& typeName);

// Joins a source's event to a target's operation: `connection` is one entry of a file's
// "connections" list, {"source", "signal", "target", "component"?, "operation", "argument"?};
// `where` names it in error lines ("connections[3]"). The binding is added after those the event
// already holds.
void addConnection(const FieldContext& ctx, const nlohmann::json& connection, const std::string& where);

// Keys starting with "//" are the author's notes; every reader skips them.
inline bool isCommentKey(const std::string& key) { return key.rfind("//", 0) == 0; }

// Short description of a JSON value's kind for error lines ("a string", "an array"...).
std::string jsonKind(const nlohmann::json& value);

// Reads a vec3 ([x, y, z]); false when the value has another shape.
bool readVec3(const nlohmann::json& value, glm::vec3& out);

}  // namespace engine
