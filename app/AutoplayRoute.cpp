#include "app/AutoplayRoute.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <functional>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/MovingBody.h"

namespace app {

namespace {

// The walker's capsule, a little wider: a cell is free when he fits there with room to turn.
constexpr float kRadius = 0.5f;
constexpr float kLow = 0.7f;   // above kerbs and steps
constexpr float kHigh = 1.6f;
// A path is planned again this often, and whenever the target moves.
constexpr double kReplan = 0.5;
// How far along the path the walker looks for the farthest point in sight.
constexpr std::size_t kLookAhead = 24;

bool standing(const engine::Collider& c) {
  const engine::GameObject& o = c.gameObject();
  // Moving things carry a body; they come and go, and the walker's own side-step handles them.
  for (const engine::GameObject* p = &o; p != nullptr;
       p = p->transform().parent() ? &p->transform().parent()->gameObject() : nullptr)
    if (p->getComponent<engine::MovingBody>() != nullptr) return false;
  return true;
}

}  // namespace

void AutoplayRoute::build(engine::World& world) {
  builtFor_ = world.activeScene();
  blocked_.assign(static_cast<std::size_t>(kSide * kSide), 0);
  path_.clear();
  plannedAt_ = -1.0;
  auto* physics = world.system<engine::PhysicsWorld>();
  if (physics == nullptr) return;
  physics->syncTransforms();
  for (int cell = 0; cell < kSide * kSide; ++cell) {
    const glm::vec3 c = centre(cell);
    for (engine::Collider* hit : physics->overlapCapsule({c.x, kLow, c.z}, {c.x, kHigh, c.z}, kRadius))
      if (standing(*hit)) {
        blocked_[static_cast<std::size_t>(cell)] = 1;
        break;
      }
  }
}

int AutoplayRoute::cellOf(const glm::vec3& at) const {
  const int x = std::clamp(static_cast<int>(std::floor((at.x + kHalfExtent) / kCell)), 0, kSide - 1);
  const int z = std::clamp(static_cast<int>(std::floor((at.z + kHalfExtent) / kCell)), 0, kSide - 1);
  return z * kSide + x;
}

glm::vec3 AutoplayRoute::centre(int cell) const {
  return {-kHalfExtent + (static_cast<float>(cell % kSide) + 0.5f) * kCell, 0.0f,
          -kHalfExtent + (static_cast<float>(cell / kSide) + 0.5f) * kCell};
}

bool AutoplayRoute::walkable(const glm::vec3& at) const {
  return !blocked_.empty() && blocked_[static_cast<std::size_t>(cellOf(at))] == 0;
}

int AutoplayRoute::nearestFree(int cell) const {
  if (blocked_[static_cast<std::size_t>(cell)] == 0) return cell;
  const int cx = cell % kSide, cz = cell / kSide;
  for (int r = 1; r < kSide; ++r)
    for (int dz = -r; dz <= r; ++dz)
      for (int dx = -r; dx <= r; ++dx) {
        if (std::max(std::abs(dx), std::abs(dz)) != r) continue;
        const int x = cx + dx, z = cz + dz;
        if (x < 0 || z < 0 || x >= kSide || z >= kSide) continue;
        if (blocked_[static_cast<std::size_t>(z * kSide + x)] == 0) return z * kSide + x;
      }
  return -1;
}

bool AutoplayRoute::clearLine(int a, int b) const {
  const glm::vec3 pa = centre(a), pb = centre(b);
  const float length = glm::distance(pa, pb);
  const int steps = std::max(1, static_cast<int>(std::ceil(length / (kCell * 0.25f))));
  for (int i = 1; i < steps; ++i) {
    const glm::vec3 p = pa + (pb - pa) * (static_cast<float>(i) / static_cast<float>(steps));
    if (blocked_[static_cast<std::size_t>(cellOf(p))] != 0) return false;
  }
  return true;
}

bool AutoplayRoute::plan(int start, int goal) {
  path_.clear();
  const std::size_t n = blocked_.size();
  // The search's tables are kept from one plan to the next (the driver plans again every few
  // seconds), so only the first plan allocates them.
  std::vector<float>& cost = cost_;
  std::vector<int>& from = from_;
  cost.assign(n, std::numeric_limits<float>::max());
  from.assign(n, -1);
  // A min-heap on the estimate, as a priority queue would keep it, over a kept vector.
  std::vector<OpenEntry>& open = open_;
  open.clear();
  const auto push = [&open](OpenEntry e) {
    open.push_back(e);
    std::push_heap(open.begin(), open.end(), std::greater<>());
  };
  const glm::vec3 g = centre(goal);
  auto guess = [&](int c) { return glm::distance(centre(c), g); };
  cost[static_cast<std::size_t>(start)] = 0.0f;
  push({guess(start), start});
  static const int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
  static const int kDz[8] = {0, 0, 1, -1, 1, -1, 1, -1};
  while (!open.empty()) {
    std::pop_heap(open.begin(), open.end(), std::greater<>());
    const auto [f, c] = open.back();
    open.pop_back();
    if (c == goal) break;
    if (f - guess(c) > cost[static_cast<std::size_t>(c)] + 1e-3f) continue;
    const int cx = c % kSide, cz = c / kSide;
    for (int k = 0; k < 8; ++k) {
      const int x = cx + kDx[k], z = cz + kDz[k];
      if (x < 0 || z < 0 || x >= kSide || z >= kSide) continue;
      const int nb = z * kSide + x;
      if (blocked_[static_cast<std::size_t>(nb)] != 0) continue;
      // No corner cutting past a blocked cell.
      if (k >= 4 && (blocked_[static_cast<std::size_t>(cz * kSide + x)] != 0 ||
                     blocked_[static_cast<std::size_t>(z * kSide + cx)] != 0))
        continue;
      const float step = k < 4 ? kCell : kCell * 1.41421f;
      const float next = cost[static_cast<std::size_t>(c)] + step;
      if (next < cost[static_cast<std::size_t>(nb)]) {
        cost[static_cast<std::size_t>(nb)] = next;
        from[static_cast<std::size_t>(nb)] = c;
        push({next + guess(nb), nb});
      }
    }
  }
  if (from[static_cast<std::size_t>(goal)] < 0 && goal != start) return false;
  for (int c = goal; c != -1; c = from[static_cast<std::size_t>(c)]) path_.push_back(centre(c));
  std::reverse(path_.begin(), path_.end());
  return true;
}

glm::vec3 AutoplayRoute::next(engine::World& world, const glm::vec3& from, const glm::vec3& to, double now) {
  if (builtFor_ != world.activeScene() || blocked_.empty()) build(world);
  if (blocked_.empty()) return to;
  const int start = nearestFree(cellOf(from));
  const int goal = nearestFree(cellOf(to));
  if (start < 0 || goal < 0) return to;
  if (clearLine(start, goal)) {
    path_.clear();
    return to;
  }
  if (path_.empty() || plannedTo_ != to || now - plannedAt_ >= kReplan) {
    plannedTo_ = to;
    plannedAt_ = now;
    if (!plan(start, goal)) return to;
  }
  // The farthest point ahead that is in sight; the path starts at (or near) where he stands.
  std::size_t nearest = 0;
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < path_.size(); ++i) {
    const float d = glm::distance(glm::vec2(path_[i].x, path_[i].z), glm::vec2(from.x, from.z));
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  std::size_t aim = std::min(nearest + 1, path_.size() - 1);
  for (std::size_t i = std::min(nearest + kLookAhead, path_.size() - 1); i > nearest; --i)
    if (clearLine(start, cellOf(path_[i]))) {
      aim = i;
      break;
    }
  if (aim + 1 == path_.size()) return to;
  return {path_[aim].x, from.y, path_[aim].z};
}

}  // namespace app
