/*
 * Ties a behaviour's enabled flag and its routines to the world, which delivers the lifecycle
 * calls and runs the routines.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Behaviour::~Behaviour() {
  // Reaches the world only when routines remain, since world() needs the owning object.
  if (routines_.head) world().routines().stopAll(*this);
}

void Behaviour::setEnabled(bool enabled) {
  // Setting the same value again must not repeat onEnable or onDisable.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes here, though the notification below is still sent.
  if (gameObject().activeInTree() && !gameObject().isDestroyQueued()) {
    if (enabled) world().activate(*this);
    else world().deactivate(*this);
  }
  world().notifyEnabledChanged(*this);
}

bool Behaviour::enabledInTree() const { return enabled_ && gameObject().activeInTree(); }

RoutineHandle Behaviour::startRoutine(Routine routine) {
  if (!routine.valid()) return {};
  if (!gameObject().activeInTree() || !gameObject().isAlive()) {
    world().log().error("Routine couldn't be started because the game object '" + gameObject().name() +
                        "' is inactive");
    return {};
  }
  // Ownership of the routine passes to the scheduler here, after the checks.
  return world().routines().start(*this, routine.release());
}

void Behaviour::stopRoutine(RoutineHandle handle) {
  if (handle) world().routines().stop(*this, handle);
}

void Behaviour::stopAllRoutines() { world().routines().stopAll(*this); }

std::size_t Behaviour::routineCount() const { return routines_.count; }

}  // namespace engine
