#pragma once
// An engine subsystem (physics, animation, UI, a host bridge...) with hooks into the frame.
// When each hook runs, and in which order the systems run theirs, is "Frame order" in
// engine/README.md.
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
  // Before the objects of a scene file are built into it.
  virtual void sceneLoading(Scene&) {}
  // Before the objects of a scene are destroyed.
  virtual void sceneUnloading(Scene&) {}
};

}  // namespace engine
