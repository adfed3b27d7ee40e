#pragma once
// A scene object: name, tag, layer, active flag, a transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class World;
struct Scene;

class GameObject : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool hasTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  // A layer outside 0..31 is refused with an error line.
  void setLayer(int layer);

  bool activeLocally() const { return activeLocally_; }
  bool activeInTree() const { return activeInTree_; }
  // Deactivating disables the behaviours of this object and its children and ends their routines.
  void setActive(bool active);

  Transform& transform() const { return *transform_; }
  World& world() const { return *world_; }
  Scene* scene() const { return scene_; }
  bool isDestroyQueued() const { return destroyQueued_; }

  // Adds a component. Its created / enabled calls run at once when this object is active
  // (or when the scene that is being loaded is finished).
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned), componentTypeOf<T>());
    return ref;
  }
  // For the scene loader: adds a component made by its type record.
  Component& addComponent(const ComponentType& type);

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (!c->destroyQueued_)
        if (auto* t = componentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    appendComponents(out);
    return out;
  }
  // The same into `out` (cleared first), which keeps its capacity from one frame to the next.
  template <class T>
  void getComponents(std::vector<T*>& out) const {
    out.clear();
    appendComponents(out);
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    appendComponentsInChildren(out, includeInactive);
    return out;
  }
  // The same into `out` (cleared first).
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    appendComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* getComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
      if (auto* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  GameObject(World& world, std::string name);
  void attach(std::unique_ptr<Component> component, const ComponentType& type);
  void onParentChanged();
  void refreshActiveInTree();
  template <class T>
  void appendComponents(std::vector<T*>& out) const;
  template <class T>
  void appendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;

  World* world_;
  Scene* scene_ = nullptr;
  std::uint64_t serial_ = 0;  // creation order in the world, for the component index
  Transform* transform_ = nullptr;
  int layer_ = 0;  // beside the transform: the physics step reads both for every collider
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeLocally_ = true;
  bool activeInTree_ = true;
  bool destroyQueued_ = false;
  bool destroyed_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInTree_) return nullptr;
  if (auto* c = getComponent<T>()) return c;
  for (Transform* child : transform_->children())
    if (auto* c = child->gameObject().getComponentInChildren<T>(includeInactive)) return c;
  return nullptr;
}

template <class T>
void GameObject::appendComponents(std::vector<T*>& out) const {
  for (const auto& c : components_)
    if (auto* t = componentAs<T>(c.get())) out.push_back(t);
}

template <class T>
void GameObject::appendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInTree_) return;
  appendComponents(out);
  for (Transform* child : transform_->children()) child->gameObject().appendComponentsInChildren(out, includeInactive);
}

template <class T>
T* Component::getComponent() const {
  return gameObject_->getComponent<T>();
}

}  // namespace engine
