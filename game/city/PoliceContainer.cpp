/*
 * Keeps the list of policemen and alerts the one nearest to the player on request. start numbers
 * the men by list position, FindNearestPoliceMan picks and alerts one, and a timed routine holds
 * off further requests for two seconds. Removal shortens the list, so positions are valid only
 * until the next one.
 */
#include "game/city/PoliceContainer.h"

#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/city/PoliceMan.h"

namespace game {

void PoliceContainer::describe(engine::Describer& d) {
  d.field("tpsControler", tpsControler, engine::kRequired);
  d.field("policeMen", policeMen);
  d.field("isCalled", isCalled);
  d.field("selectedPolice_Index", selectedPolice_Index);
  d.op("FindNearestPoliceMan", &PoliceContainer::FindNearestPoliceMan);
  d.op("Remove_PoliceMan_FromList", &PoliceContainer::Remove_PoliceMan_FromList);
}

void PoliceContainer::start() { AssignPoliceMan_AIndex(); }

void PoliceContainer::AssignPoliceMan_AIndex() {
  // Removal does not renumber: after entry 1 of three is erased, the man numbered 2 stands at
  // position 1, which positionOf will report.
  for (std::size_t i = 0; i < policeMen.size(); ++i)
    if (PoliceMan* man = policeMen[i].get()) man->indexNumber = static_cast<int>(i);
}

void PoliceContainer::FindNearestPoliceMan() {
  engine::Log& log = world().log();
  log.info("outter");
  if (isCalled) return;
  log.info("Inner");
  isCalled = true;
  // The pause starts before the search, so a call that finds nobody also blocks the next two
  // seconds.
  startRoutine(FalseCalled());
  const glm::vec3 at = tpsControler->position();
  float nearest = std::numeric_limits<float>::infinity();
  PoliceMan* chosen = nullptr;
  for (std::size_t i = 0; i < policeMen.size(); ++i) {
    PoliceMan* man = policeMen[i].get();
    if (!man) continue;  // gone with his object
    const float d = glm::distance(man->transform().position(), at);
    // Starting from infinity, the first man present is taken at once. Equal distances keep the
    // earlier one: 8, 5, 5 selects index 1.
    if (d < nearest) {
      nearest = d;
      chosen = man;
      selectedPolice_Index = static_cast<int>(i);
    }
  }
  // With nobody left, selectedPolice_Index keeps its former value.
  if (!chosen) return;
  chosen->AlertPoliceMan();
  log.info("Next Police Man: " + chosen->gameObject().name());
}

engine::Routine PoliceContainer::FalseCalled() {
  co_await engine::seconds(2.0f);
  isCalled = false;
}

void PoliceContainer::Remove_PoliceMan_FromList(int y) {
  if (y < 0 || static_cast<std::size_t>(y) >= policeMen.size()) {
    world().log().error("PoliceContainer: no policeman at list position " + std::to_string(y) + " (the list has " +
                        std::to_string(policeMen.size()) + ")");
    return;
  }
  // Read before the erase, while y still points at this man; an entry whose man is gone is removed
  // just the same.
  const PoliceMan* man = policeMen[static_cast<std::size_t>(y)].get();
  world().log().info("i: " + std::to_string(y) + "Deleted Police Officer: " + (man ? man->gameObject().name() : "(gone)"));
  policeMen.erase(policeMen.begin() + y);
}

// Compares addresses, not indexNumber, so the answer is right after removals too; -1 means he is
// not in the list.
int PoliceContainer::positionOf(const PoliceMan& man) const {
  for (std::size_t i = 0; i < policeMen.size(); ++i)
    if (policeMen[i].get() == &man) return static_cast<int>(i);
  return -1;
}

}  // namespace game
