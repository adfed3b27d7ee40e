#pragma once
// Small components that exercise every kind of authored field, binding and lifecycle call.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Describe.h"
#include "engine/core/Binding.h"
#include "engine/core/World.h"

namespace scenetest {

// Every lifecycle call of a Tracer lands here as "<label>.<call>".
inline std::vector<std::string>* gTrace = nullptr;
inline void trace(const std::string& line) {
  if (gTrace) gTrace->push_back(line);
}

struct Icon : engine::Asset {
  static constexpr const char* kAssetKind = "Icon";
};

enum class Mood { Calm, Angry };

struct Stats {
  int hp = 0;
  float speed = 0.0f;
  void describe(engine::Describer& d) {
    d.field("hp", hp);
    d.field("speed", speed);
  }
};

// Receives bound operations and records each call.
class Target : public engine::Behaviour {
 public:
  std::vector<std::string> calls;
  void ping() { calls.push_back("ping"); }
  void setInt(int v) { calls.push_back("int:" + std::to_string(v)); }
  void setFloat(float v) { calls.push_back("float:" + std::to_string(v)); }
  void setBool(bool v) { calls.push_back(std::string("bool:") + (v ? "true" : "false")); }
  void setText(const std::string& v) { calls.push_back("text:" + v); }
  void setObject(engine::Ref<engine::GameObject> v) { calls.push_back("object:" + (v ? v->name() : "none")); }
  void describe(engine::Describer& d) override {
    d.op("ping", &Target::ping);
    d.op("setInt", &Target::setInt);
    d.op("setFloat", &Target::setFloat);
    d.op("setBool", &Target::setBool);
    d.op("setText", &Target::setText);
    d.op("setObject", &Target::setObject);
  }
};

// One field of every kind the loader writes.
class Probe : public engine::Behaviour {
 public:
  bool flag = false;
  int count = 0;
  float ratio = 0.0f;
  std::string label;
  glm::vec2 size{0.0f};
  glm::vec3 offset{0.0f};
  engine::Color tint;
  engine::Ref<engine::GameObject> buddy;
  engine::Ref<Target> target;
  engine::AssetRef<Icon> icon;
  Mood mood = Mood::Calm;
  Stats stats;
  std::vector<int> numbers;
  std::vector<Stats> stages;
  engine::ValueSignal onPoke;

  void describe(engine::Describer& d) override {
    d.field("flag", flag);
    d.field("count", count);
    d.field("ratio", ratio);
    d.field("label", label);
    d.field("size", size);
    d.field("offset", offset);
    d.field("tint", tint);
    d.field("buddy", buddy);
    d.field("target", target);
    d.field("icon", icon);
    d.enumField("mood", mood, {{"Calm", 0}, {"Angry", 1}});
    d.field("stats", stats);
    d.field("numbers", numbers);
    d.field("stages", stages);
    d.field("onPoke", onPoke);
  }
};

// Records its lifecycle; in awake it also notes whether its authored reference is already set.
class Tracer : public engine::Behaviour {
 public:
  std::string label;
  engine::Ref<engine::GameObject> peer;
  void describe(engine::Describer& d) override {
    d.field("label", label);
    d.field("peer", peer);
  }
  void awake() override { trace(label + ".awake" + (peer ? "(peer " + peer->name() + ")" : "")); }
  void onEnable() override { trace(label + ".onEnable"); }
  void start() override { trace(label + ".start"); }
  void update() override { trace(label + ".update"); }
  void onDestroy() override { trace(label + ".onDestroy"); }
};

// One copy lives across loads; a later copy destroys its own object when it is created.
class Survivor : public engine::Behaviour {
 public:
  static inline engine::Ref<Survivor> instance;
  engine::Ref<engine::GameObject> buddy;
  void describe(engine::Describer& d) override { d.field("buddy", buddy); }
  void awake() override {
    if (instance && instance.get() != this) {
      trace("Survivor.duplicate");
      world().destroy(gameObject());
      return;
    }
    instance = engine::Ref<Survivor>(this);
    world().keepAcrossLoads(gameObject());
  }
};

// A plain component without a lifecycle.
class Tag : public engine::Component {
 public:
  std::string text;
  void describe(engine::Describer& d) override { d.field("text", text); }
};

// Its describe() throws, as a component with a bug might.
class Exploding : public engine::Component {
 public:
  void describe(engine::Describer&) override { throw std::runtime_error("bad describe"); }
};

// References the scene must set, and one it may leave empty.
class Needy : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> buddy;
  engine::Ref<Target> target;
  engine::AssetRef<Icon> icon;
  std::vector<engine::Ref<engine::GameObject>> crowd;
  engine::Ref<engine::GameObject> spare;
  void describe(engine::Describer& d) override {
    d.field("buddy", buddy, engine::kRequired);
    d.field("target", target, engine::kRequired);
    d.field("icon", icon, engine::kRequired);
    d.field("crowd", crowd, engine::kRequired);
    d.field("spare", spare);
  }
};

inline void registerTestComponents(engine::ComponentRegistry& registry) {
  registry.add<Needy>("Needy");
  registry.add<Probe>("Probe");
  registry.add<Target>("Target");
  registry.add<Tracer>("Tracer");
  registry.add<Survivor>("Survivor");
  registry.add<Tag>("Tag");
  registry.add<Exploding>("Exploding");
  registry.add<engine::Transform>("Transform");
}

inline std::string dataDir() { return (std::filesystem::path(CITYDAYS_TEST_DATA_DIR) / "data").string(); }

}  // namespace scenetest
