#pragma once
// Inside the physics module only: what the trigger pass keeps between steps. Colliders without a
// body change rarely, so their grids are built again only when one of them is added, removed or
// moved; triggers with a body are sorted in anew on each step. Every collider with a body then
// asks them what it overlaps, and the touching pairs of the step, compared with the last step's,
// give the enter, stay and exit reports.
#include <cstdint>
#include <vector>

#include "engine/physics/CellGrid.h"
#include "engine/physics/ColliderSlots.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine::physics {

struct TriggerGrids {
  CellGrid staticTriggers, staticSolids, movingTriggers;
  std::vector<GridBox> movers;        // colliders with a body, gathered by the step's sync
  std::vector<Solid> moverSolids;     // beside movers
  std::vector<GridBox> sortedMovers;  // movers and their shapes in the trigger grid's order
  std::vector<Solid> sortedMoverSolids;
  bool staticsDirty = true;
};

// A collider's box and what the pair rules need of it, for the grids.
inline GridBox gridBoxOf(const Slot& s, std::uint32_t slot) {
  return GridBox{{s.aabbMin.x(), s.aabbMin.y(), s.aabbMin.z()},
                 {s.aabbMax.x(), s.aabbMax.y(), s.aabbMax.z()},
                 slot,
                 s.serial,
                 s.body,
                 static_cast<std::uint8_t>(s.layer),
                 s.trigger,
                 0};
}

struct Pair {
  std::uint64_t key;   // lower serial in the high half
  std::uint32_t a, b;  // slots, `a` has the lower serial
};

enum class EventKind : std::uint8_t { Enter, Stay, Exit, Stay2D };

// A report to hand out: the slots and serials of both sides, so that it can tell whether they
// still hold the colliders it was made for.
struct Event {
  EventKind kind;
  std::uint32_t a, serialA, b, serialB;
};

struct Contacts {
  std::vector<Pair> touching;  // at the last step, sorted by key
  std::vector<Pair> now, sortScratch;
  std::vector<Event> enters, stays, exits;
  std::vector<Event> events;  // the step's reports in the order they are handed out
};

}  // namespace engine::physics
