#pragma once
// Told of the changes to objects that a system which lays objects out depends on, so that it
// can redo its work only where something changed. The core calls these and knows nothing of who
// listens; a watcher registers itself with World::addWatcher.
//
// Each call comes after the change. None of them may destroy or reparent objects.
namespace engine {

class Behaviour;
class Component;
class GameObject;
class Transform;

class HierarchyWatcher {
 public:
  virtual ~HierarchyWatcher() = default;
  // The local position, rotation or scale of a watched transform (Transform::setWatched)
  // took a new value. Writes of the value it already has are not reported.
  virtual void poseChanged(Transform&) {}
  // The transform has a new parent (or none); `oldParent` is the one it had.
  virtual void parentChanged(Transform&, Transform* /*oldParent*/) {}
  // setActive changed the object's own flag (its children follow it).
  virtual void activeChanged(GameObject&) {}
  // setEnabled changed the behaviour's flag.
  virtual void enabledChanged(Behaviour&) {}
  // A component was added to an object (the scene loader sets its fields afterwards).
  virtual void componentAdded(Component&) {}
};

}  // namespace engine
