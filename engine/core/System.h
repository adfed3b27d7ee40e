#pragma once
// An engine subsystem (physics, animation, UI, a host bridge...) with hooks into the frame.
// Frame order: beginFrame (input, host messages) -> first-frame calls -> physics steps
// (fixedUpdate calls, then each system's fixedStep) -> update calls -> each system's update ->
// routines -> lateUpdate calls -> each system's lateUpdate -> end of frame (destroys, then each
// system's endFrame, where a pending scene load is applied).
namespace engine {

class World;
struct Scene;

class System {
 public:
  virtual ~System() = default;
  virtual void beginFrame() {}
  virtual void fixedStep() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void endFrame() {}
  // Before the objects of a scene are destroyed.
  virtual void sceneUnloading(Scene&) {}
};

}  // namespace engine
