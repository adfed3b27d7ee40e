#include "kit/controller/CrowdGrid.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MovingBody.h"
#include "engine/physics/SphereCollider.h"
#include "kit/controller/AiController.h"
#include "kit/controller/CharacterMotor.h"
#include "kit/controller/ThirdPersonController.h"

namespace kit {

namespace {

// A body's footprint on the ground as a circle; nothing for a body without a solid collider of
// its own (a trigger alone is nothing to walk round).
bool footprint(const engine::GameObject& o, float& radius);

// Whether a child of the body (without a body of its own) carries a solid collider.
bool solidBelow(const engine::Transform& t) {
  for (const engine::Transform* c : t.children()) {
    const engine::GameObject& child = c->gameObject();
    if (!child.activeInTree() || child.getComponent<engine::MovingBody>()) continue;
    float ignored = 0.0f;
    if (footprint(child, ignored) || solidBelow(*c)) return true;
  }
  return false;
}

bool footprint(const engine::GameObject& o, float& radius) {
  const engine::Transform& t = o.transform();
  if (const auto* capsule = o.getComponent<engine::CapsuleCollider>(); capsule && capsule->enabled() && !capsule->isTrigger) {
    radius = bodyOf(capsule, t).radius;
    return true;
  }
  const glm::vec3 scale = glm::abs(t.worldScale());
  if (const auto* box = o.getComponent<engine::BoxCollider>(); box && box->enabled() && !box->isTrigger) {
    radius = 0.5f * std::max(box->size.x * scale.x, box->size.z * scale.z);
    return true;
  }
  if (const auto* sphere = o.getComponent<engine::SphereCollider>(); sphere && sphere->enabled() && !sphere->isTrigger) {
    radius = sphere->radius * std::max(scale.x, scale.z);
    return true;
  }
  return false;
}

glm::vec3 velocityOf(const engine::GameObject& o) {
  if (const auto* ai = o.getComponent<AiController>()) return ai->velocity();
  if (const auto* player = o.getComponent<ThirdPersonController>()) return player->velocity();
  return glm::vec3(0.0f);
}

}  // namespace

int CrowdGrid::cellOf(float v) { return static_cast<int>(std::floor(v / kCellSize)); }

void CrowdGrid::rebuild() {
  world_.findObjectsOfType<engine::MovingBody>(bodies_);
  entries_.clear();
  for (engine::MovingBody* body : bodies_) {
    if (!body->enabled()) continue;
    const engine::GameObject& o = body->gameObject();
    Entry e;
    // A walker says where its last move left it, which spares the look-ups of the others.
    const auto* ai = o.getComponent<AiController>();
    if (ai && ai->lastPlace(e.member.feet, e.member.radius)) {
      e.member.velocity = ai->velocity();
    } else {
      if (!footprint(o, e.member.radius)) {
        if (!solidBelow(o.transform())) continue;
        e.member.outlined = false;
        e.member.radius = kUnknownRadius;
      }
      e.member.feet = o.transform().position();
      e.member.velocity = velocityOf(o);
      // Seated, the player takes more room than his capsule, most of it in front of him.
      const auto* player = o.getComponent<ThirdPersonController>();
      if (player && player->lockedFootprintRadius > 0.0f && player->isLocked()) {
        glm::vec3 ahead = o.transform().forward();
        ahead.y = 0.0f;
        if (glm::length(ahead) > 1e-4f) e.member.feet += glm::normalize(ahead) * player->lockedFootprintForward;
        e.member.radius = player->lockedFootprintRadius;
      }
    }
    e.member.object = &o;
    if (!std::isfinite(e.member.feet.x) || !std::isfinite(e.member.feet.z)) continue;
    e.member.velocity.y = 0.0f;
    e.cx = cellOf(e.member.feet.x);
    e.cz = cellOf(e.member.feet.z);
    entries_.push_back(e);
  }
  // Twice as many slots as members keeps the chains short.
  std::size_t slots = 64;
  while (slots < 2 * entries_.size()) slots *= 2;
  heads_.assign(slots, -1);
  next_.resize(entries_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    int& head = heads_[slotOf(entries_[i].cx, entries_[i].cz)];
    next_[i] = head;
    head = static_cast<int>(i);
  }
}

CrowdGrid& installCrowdGrid(engine::World& world) {
  if (auto* existing = world.system<CrowdGrid>()) return *existing;
  auto& grid = world.addSystem<CrowdGrid>(world);
  grid.rebuild();
  return grid;
}

}  // namespace kit
