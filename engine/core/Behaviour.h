#pragma once
// A component with a lifecycle: awake, onEnable, start, the every-frame calls, trigger
// callbacks, onDisable, onDestroy. When each is called is "Lifecycle" and "Frame order" in
// engine/README.md.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace engine {

class Collider;
class Collider2D;

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool enabledInTree() const;

  // Starts a timed routine owned by this behaviour. It runs at once up to its first wait.
  // It ends when it returns, when this object is deactivated or destroyed, or with its scene.
  // On an inactive object nothing runs and an error line is written.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();
  std::size_t routineCount() const;

  // Lifecycle, overridden by subclasses.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Contacts: `other` is the collider of the other object.
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onTriggerStay2D(Collider2D& /*other*/) {}

 protected:
  Behaviour() = default;

 private:
  friend class World;
  friend class GameObject;
  friend class RoutineScheduler;

  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool callbacksOn_ = false;    // onEnable delivered, onDisable not yet
  bool pendingStart_ = false;   // queued for the next first-frame phase
  bool batched_ = false;        // created inside a load batch whose calls are still due
  std::uint32_t updateSlot_ = UINT32_MAX;
  std::uint32_t fixedSlot_ = UINT32_MAX;
  std::uint32_t lateSlot_ = UINT32_MAX;
  RoutineList routines_;
};

}  // namespace engine
