/*
 * Gives an object its transform as first component and reports changes of activity, components and
 * parent to the World. Both addComponent forms end in attach, which sets owner and type before the
 * World hears of the component.
 */
#include "engine/core/GameObject.h"

#include <string>

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
  // The transform bypasses attach, so no componentAttached call is made here. Its type is still
  // set, since componentAs would otherwise run a dynamic_cast on every lookup.
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->gameObject_ = this;
  t->type_ = &componentTypeOf<Transform>();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    world_->log().error("Layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0..31; it stays " +
                        std::to_string(layer_));
    return;
  }
  layer_ = layer;
}

void GameObject::setActive(bool active) {
  if (activeLocally_ == active || destroyed_) return;
  activeLocally_ = active;
  refreshActiveInTree();
  world_->notifyActiveChanged(*this);
}

Component& GameObject::addComponent(const ComponentType& type) {
  // An abstract type, or one without a default constructor, has an empty create, and calling it
  // throws std::bad_function_call.
  auto owned = type.create();
  Component& ref = *owned;
  attach(std::move(owned), type);
  return ref;
}

void GameObject::attach(std::unique_ptr<Component> component, const ComponentType& type) {
  component->gameObject_ = this;
  component->type_ = &type;
  Component& ref = *component;
  components_.push_back(std::move(component));
  world_->componentAttached(ref);
}

void GameObject::onParentChanged() {
  Transform* parent = transform_->parent();
  if (parent && parent->gameObject().scene_ != scene_) world_->moveToScene(*this, *parent->gameObject().scene_);
  refreshActiveInTree();
}

void GameObject::refreshActiveInTree() {
  world_->hierarchyActivationChanged(*this, activeInTree_);
}

}  // namespace engine
