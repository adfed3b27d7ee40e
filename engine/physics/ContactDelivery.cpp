// PhysicsWorld: handing the step's reports to the behaviours of both objects of each pair.
#include <cstddef>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using physics::Event;
using physics::EventKind;

namespace {

template <class Other, class Call>
void callBehaviours(GameObject& go, Other& other, const char* what, World& world, Call&& call) {
  if (go.isDestroyQueued() || !go.activeInTree()) return;
  // By index: a callback may add components, and behaviours among them take the report too.
  const auto& components = go.components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    // The type record says whether it is a behaviour with contact callbacks, without a
    // dynamic_cast per report; the others would only run the empty defaults.
    const ComponentType* type = c->type();
    auto* b = type ? (type->hasTriggerCallbacks ? static_cast<Behaviour*>(c) : nullptr) : dynamic_cast<Behaviour*>(c);
    if (!b || !b->enabledInTree() || !b->isAlive()) continue;
    try {
      call(*b, other);
    } catch (...) {
      world.reportException(go, what);
    }
    if (go.isDestroyQueued() || !go.activeInTree() || !other.isAlive()) return;
  }
}

}  // namespace

void PhysicsWorld::deliverContacts() {
  // Callbacks may add, move, disable or destroy colliders but never write the list; each report
  // checks that both colliders still exist before it is handed out.
  const auto& events = impl_->contacts.events;
  const auto& slots = impl_->colliders.slots;
  for (std::size_t k = 0; k < events.size(); ++k) {
    // Reports go to objects all over the city: a crowd's thousands of reports a step wait on
    // memory unless their records are fetched a few reports ahead.
    if (k + 8 < events.size() && events[k + 8].kind != EventKind::Stay2D) {
      __builtin_prefetch(&slots[events[k + 8].a]);
      __builtin_prefetch(&slots[events[k + 8].b]);
    }
    if (k + 4 < events.size() && events[k + 4].kind != EventKind::Stay2D) {
      const physics::Slot& a = slots[events[k + 4].a];
      const physics::Slot& b = slots[events[k + 4].b];
      __builtin_prefetch(a.gameObject);
      __builtin_prefetch(b.gameObject);
      __builtin_prefetch(a.collider);
      __builtin_prefetch(b.collider);
    }
    deliver(events[k]);
  }
}

void PhysicsWorld::deliver(const Event& e) {
  Impl& impl = *impl_;
  for (int side = 0; side < 2; ++side) {
    const std::uint32_t self = side == 0 ? e.a : e.b, selfSerial = side == 0 ? e.serialA : e.serialB;
    const std::uint32_t other = side == 0 ? e.b : e.a, otherSerial = side == 0 ? e.serialB : e.serialA;
    if (e.kind == EventKind::Stay2D) {
      Collider2D* me = impl.uiPlane.live(self, selfSerial);
      Collider2D* them = impl.uiPlane.live(other, otherSerial);
      if (!me || !them) return;
      callBehaviours(me->gameObject(), *them, "onTriggerStay2D", world_,
                     [](Behaviour& b, Collider2D& o) { b.onTriggerStay2D(o); });
      continue;
    }
    Collider* me = impl.colliders.live(self, selfSerial);
    Collider* them = impl.colliders.live(other, otherSerial);
    if (!me || !them) return;
    switch (e.kind) {
      case EventKind::Enter:
        callBehaviours(me->gameObject(), *them, "onTriggerEnter", world_,
                       [](Behaviour& b, Collider& o) { b.onTriggerEnter(o); });
        break;
      case EventKind::Stay:
        callBehaviours(me->gameObject(), *them, "onTriggerStay", world_,
                       [](Behaviour& b, Collider& o) { b.onTriggerStay(o); });
        break;
      default:
        callBehaviours(me->gameObject(), *them, "onTriggerExit", world_,
                       [](Behaviour& b, Collider& o) { b.onTriggerExit(o); });
        break;
    }
  }
}

}  // namespace engine
