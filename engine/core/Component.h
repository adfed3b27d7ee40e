#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class Describer;
class GameObject;
class Transform;
class World;
struct ComponentType;

// Anything attached to a scene object. Behaviours (engine/core/Behaviour.h) add the lifecycle.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;

  // The authored fields and bindable operations. Subclasses call their base's describe first.
  virtual void describe(Describer&) {}
  // Called by the scene loader once every authored field of the scene or prefab is written and
  // every reference wired, before any created call (a text looks up its key here).
  virtual void fieldsLoaded() {}

  // The registered type, or nullptr for a type that was never registered.
  const ComponentType* type() const { return type_; }

  template <class T>
  T* getComponent() const;

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  const ComponentType* type_ = nullptr;
  std::uint64_t serial_ = 0;  // order of attachment in the world, for the component index
  bool destroyQueued_ = false;
};

}  // namespace engine
