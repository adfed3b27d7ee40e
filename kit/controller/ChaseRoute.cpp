#include "kit/controller/ChaseRoute.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace kit {

namespace {
// Room kept round the capsule when a cell is judged: a way hugging a wall would leave the slide
// scraping along it.
constexpr float kCellMargin = 0.1f;
// The straight line and the shortcuts are looked at this often (seconds); a search is not started
// more often than kPlanInterval.
constexpr double kLineCheckInterval = 0.2;
constexpr double kPlanInterval = 0.5;
// A target that went this far from where the way was planned for gets a new way.
constexpr float kReplanMove = 1.5f;
// A corner this near counts as reached.
constexpr float kCornerReached = 0.3f;
// Cells remembered at most: more than the district's ground; past it the memory starts afresh.
constexpr std::size_t kMaxKnown = 200000;
// Samples along a line, per cell: dense enough that a line never jumps a blocked cell's middle.
constexpr int kSamplesPerCell = 2;

float flatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec3(b.x - a.x, 0.0f, b.z - a.z));
}
}  // namespace

ChaseRoute::Cell ChaseRoute::cellAt(const glm::vec3& p) {
  return {static_cast<int>(std::floor(p.x / kCell)), static_cast<int>(std::floor(p.z / kCell))};
}

glm::vec3 ChaseRoute::centreOf(Cell c, float y) {
  return {(static_cast<float>(c.x) + 0.5f) * kCell, y, (static_cast<float>(c.z) + 0.5f) * kCell};
}

std::int64_t ChaseRoute::keyOf(Cell c) {
  return (static_cast<std::int64_t>(c.x) << 32) ^ static_cast<std::int64_t>(static_cast<std::uint32_t>(c.z));
}

bool ChaseRoute::open(Cell c) {
  const std::int64_t key = keyOf(c);
  if (auto it = known_.find(key); it != known_.end()) return it->second;
  if (known_.size() >= kMaxKnown) known_.clear();
  const glm::vec3 feet = centreOf(c, groundY_);
  const float r = body_.radius;
  const MotorSettings motor;
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  // The capsule the slide sweeps: stepOffset above the feet, so kerbs and the floor never count.
  const glm::vec3 bottom = feet + up * (r + motor.stepOffset);
  const glm::vec3 top = feet + up * std::max(body_.height - r, r + motor.stepOffset);
  engine::QueryFilter filter;
  filter.ignore = self_;
  physics_->overlapCapsule(bottom, top, r + kCellMargin, hits_, filter);
  const bool free = std::all_of(hits_.begin(), hits_.end(), [](engine::Collider* h) { return h->movingBody(); });
  known_.emplace(key, free);
  return free;
}

bool ChaseRoute::lineOpen(const glm::vec3& a, const glm::vec3& b) {
  const float length = flatDistance(a, b);
  const int samples = std::max(1, static_cast<int>(std::ceil(length / kCell * kSamplesPerCell)));
  const Cell first = cellAt(a), last = cellAt(b);
  for (int k = 0; k <= samples; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(samples);
    const Cell c = cellAt(a + (b - a) * t);
    // Where the chaser stands and where the target stands are theirs, blocked or not: one pressed
    // against a wall, or sitting by one, still counts as reachable from there.
    if (c == first || c == last) continue;
    if (!open(c)) return false;
  }
  return true;
}

void ChaseRoute::plan(const glm::vec3& feet, const glm::vec3& target, float reach) {
  corners_.clear();
  next_ = 0;
  plannedFor_ = target;
  const Cell start = cellAt(feet), goal = cellAt(target);
  const float nearEnough = std::max(reach, kCell * 1.5f);
  const auto heuristic = [&](Cell c) {
    const float dx = std::fabs(static_cast<float>(c.x - goal.x)), dz = std::fabs(static_cast<float>(c.z - goal.z));
    return kCell * (std::max(dx, dz) + (std::sqrt(2.0f) - 1.0f) * std::min(dx, dz));
  };
  struct Entry {
    float f;
    Cell cell;
    bool operator>(const Entry& o) const { return f > o.f; }
  };
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
  std::unordered_map<std::int64_t, std::pair<float, Cell>> reached;  // cell -> (cost, came from)
  reached.emplace(keyOf(start), std::make_pair(0.0f, start));
  frontier.push({heuristic(start), start});
  int searched = 0;
  bool found = false;
  Cell end = start;
  while (!frontier.empty() && searched < kMaxSearch) {
    const Entry e = frontier.top();
    frontier.pop();
    const float cost = reached.at(keyOf(e.cell)).first;
    if (e.f > cost + heuristic(e.cell) + 1e-4f) continue;  // an older, longer way to it
    ++searched;
    if (e.cell == goal || flatDistance(centreOf(e.cell, feet.y), target) <= nearEnough) {
      found = true;
      end = e.cell;
      break;
    }
    for (int dx = -1; dx <= 1; ++dx)
      for (int dz = -1; dz <= 1; ++dz) {
        if (dx == 0 && dz == 0) continue;
        const Cell n{e.cell.x + dx, e.cell.z + dz};
        if (!open(n)) continue;
        // Diagonally only past two open sides: a corner of a house is never cut.
        if (dx != 0 && dz != 0 && (!open({e.cell.x + dx, e.cell.z}) || !open({e.cell.x, e.cell.z + dz}))) continue;
        const float g = cost + kCell * (dx != 0 && dz != 0 ? std::sqrt(2.0f) : 1.0f);
        auto [it, fresh] = reached.try_emplace(keyOf(n), g, e.cell);
        if (!fresh && g >= it->second.first) continue;
        it->second = {g, e.cell};
        frontier.push({g + heuristic(n), n});
      }
  }
  if (!found) return;
  std::vector<Cell> cells;
  for (Cell c = end; !(c == start); c = reached.at(keyOf(c)).second) cells.push_back(c);
  std::reverse(cells.begin(), cells.end());
  // Only the corners: from each one, on to the farthest cell of the way still in a straight line.
  glm::vec3 from = feet;
  for (std::size_t i = 0; i < cells.size();) {
    std::size_t j = i;
    while (j + 1 < cells.size() && lineOpen(from, centreOf(cells[j + 1], feet.y))) ++j;
    from = centreOf(cells[j], feet.y);
    corners_.push_back(from);
    i = j + 1;
  }
}

glm::vec3 ChaseRoute::aim(engine::PhysicsWorld& physics, const engine::GameObject& self, const CharacterBody& body,
                          const glm::vec3& feet, const glm::vec3& target, float reach, double now) {
  physics_ = &physics;
  self_ = &self;
  body_ = body;
  groundY_ = feet.y;
  const bool look = now >= nextLineCheck_;
  if (look) {
    nextLineCheck_ = now + kLineCheckInterval;
    lineWasOpen_ = lineOpen(feet, target);
  }
  if (lineWasOpen_) {
    clear();
    return target;
  }
  const bool stale = !goingRound() || flatDistance(target, plannedFor_) > kReplanMove;
  if (stale && now >= replanAt_) {
    replanAt_ = now + kPlanInterval;
    plan(feet, target, reach);
  }
  while (goingRound() && flatDistance(feet, corners_[next_]) <= kCornerReached) ++next_;
  if (look)
    while (next_ + 1 < corners_.size() && lineOpen(feet, corners_[next_ + 1])) ++next_;
  return goingRound() ? corners_[next_] : target;
}

void ChaseRoute::clear() {
  corners_.clear();
  next_ = 0;
}

std::vector<glm::vec3> ChaseRoute::cornersLeft() const {
  return {corners_.begin() + static_cast<std::ptrdiff_t>(std::min(next_, corners_.size())), corners_.end()};
}

}  // namespace kit
