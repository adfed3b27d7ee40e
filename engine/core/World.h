#pragma once
// The world: every loaded scene and object, the frame loop and the services behaviours use.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/AssetStore.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyWatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/System.h"
#include "engine/core/WorldLocals.h"
#include "engine/services/Application.h"
#include "engine/services/Input.h"
#include "engine/services/Log.h"
#include "engine/services/PreferenceStore.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world whose frame, behaviour callback or teardown runs on this thread; outside them,
  // the one world alive in the process. Null when there is none, or several and none of them
  // running: code that reaches a world's state without being handed the world (the game's
  // static flags) then has no world to ask.
  static World* running();
  // Makes a world the running one on this thread while it lives; the one before comes back
  // after. step(), the behaviour callbacks and the destructor hold one; a caller that drives
  // one of several worlds from outside a frame holds one too.
  class Running {
   public:
    explicit Running(World& world);
    ~Running();
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

   private:
    World* previous_;
  };

  // This world's T (engine/core/WorldLocals.h): state a layer above keeps per world.
  template <class T>
  T& local() {
    return locals_.get<T>();
  }

  // Services.
  Log& log() { return log_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  RoutineScheduler& routines() { return routines_; }
  ComponentRegistry& registry() { return registry_; }
  AssetStore& assets() { return assets_; }
  PreferenceStore& prefs() { return *prefs_; }
  void setPrefs(std::unique_ptr<PreferenceStore> prefs) { prefs_ = std::move(prefs); }
  Application& app() { return *app_; }

  // Systems, found by type.
  template <class S, class... Args>
  S& addSystem(Args&&... args) {
    auto owned = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *owned;
    systemsByType_[std::type_index(typeid(S))] = owned.get();
    systems_.push_back(std::move(owned));
    return ref;
  }
  template <class S>
  S* system() const {
    auto it = systemsByType_.find(std::type_index(typeid(S)));
    return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
  }

  // Watchers hear of changes to poses, parents, activation, enabled flags and components
  // (engine/core/HierarchyWatcher.h). A watcher removes itself before it goes.
  void addWatcher(HierarchyWatcher& watcher);
  void removeWatcher(HierarchyWatcher& watcher);

  // Objects. New objects belong to the active scene.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Queues the object (with its children) or component for destruction at the end of the frame.
  void destroy(GameObject& object);
  void destroy(Component& component);
  void destroyImmediate(GameObject& object);
  // Moves the object's hierarchy to the persistent scene so it survives scene loads.
  void keepAcrossLoads(GameObject& object);

  // The first live component of type T (derived types and interfaces included) on an active
  // object (or any object) of a loaded scene; one queued for destruction is passed over.
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (const ComponentIndex::Entry& e : index_.of<T>()) {
      Component* c = e.component;
      if (!c || c->destroyQueued_ || !visible(c->gameObject(), includeInactive)) continue;
      return componentAs<T>(c);
    }
    return nullptr;
  }
  // Every live component of type T, in creation order of their objects, then order on the object.
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    findObjectsOfType(out, includeInactive);
    return out;
  }
  // The same into `out` (cleared first), which keeps its capacity from one frame to the next.
  template <class T>
  void findObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    for (const ComponentIndex::Entry& e : index_.of<T>()) {
      Component* c = e.component;
      if (c && visible(c->gameObject(), includeInactive)) out.push_back(componentAs<T>(c));
    }
  }
  // The first active object with this name.
  GameObject* find(std::string_view name) const;
  std::vector<GameObject*> objects() const;
  std::vector<GameObject*> rootObjects(const Scene& scene) const;

  // Scenes.
  Scene& createScene(std::string name, int buildIndex = -1);
  Scene* activeScene() const { return activeScene_; }
  void setActiveScene(Scene& scene) { activeScene_ = &scene; }
  Scene& persistentScene() { return *persistent_; }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  Scene* findScene(std::string_view name) const;
  // Destroys every object of the scene at once (their memory is freed at the end of the frame)
  // and forgets the scene. When it was the active scene, the last other loaded one takes over.
  void unloadScene(Scene& scene);
  // Tells every system that the objects of a scene file are about to be built into `scene`.
  void sceneLoading(Scene& scene);

  // While a batch is open, created / enabled calls of new components wait; closing the batch
  // delivers them in creation order. The scene loader wraps a whole scene in one batch so that
  // every field is set before any created call, and all created calls run before any first frame.
  void beginBatch();
  void endBatch();

  // One frame of `realDelta` seconds, in the phases of "Frame order" in engine/README.md.
  void step(float realDelta);
  // Runs `fn`, writing an exception it throws as an error line that names `where`.
  void guarded(const GameObject& where, const char* what, const std::function<void()>& fn);
  // Inside a catch block: writes the error line for an exception thrown by `what` on `where`.
  void reportException(const GameObject& where, const char* what);

  std::size_t updateListSize() const { return updateList_.size(); }

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class Transform;

  void notifyPoseChanged(Transform& t) {
    for (HierarchyWatcher* w : watchers_) w->poseChanged(t);
  }
  void notifyParentChanged(Transform& t, Transform* oldParent) {
    for (HierarchyWatcher* w : watchers_) w->parentChanged(t, oldParent);
  }
  void notifyActiveChanged(GameObject& o) {
    for (HierarchyWatcher* w : watchers_) w->activeChanged(o);
  }
  void notifyEnabledChanged(Behaviour& b) {
    for (HierarchyWatcher* w : watchers_) w->enabledChanged(b);
  }

  enum class ListKind { Update, Fixed, Late };
  template <class F>
  void call(Behaviour& b, const char* what, F&& fn);
  void componentAttached(Component& c);
  void activate(Behaviour& b);       // object became active or behaviour enabled
  void deactivate(Behaviour& b);     // the reverse; does not stop routines
  void awaken(Behaviour& b);
  void addToLists(Behaviour& b);
  void removeFromLists(Behaviour& b);
  void compact(std::vector<Behaviour*>& list, ListKind kind);
  void runFirstFrameCalls();
  // One every-frame pass (fixedUpdate, update or lateUpdate) over its list.
  template <void (Behaviour::*hook)()>
  void callEach(std::vector<Behaviour*>& list, ListKind kind, const char* what);
  void hierarchyActivationChanged(GameObject& root, bool wasActive);
  void destroyNow(GameObject& object);
  void destroyComponentNow(Component& component);
  // "the Image on \"AdImage\"", for the line a dereference of a dead Ref writes.
  std::string describeDestroyed(const Component& component) const;
  void flushDestroys();
  void moveToScene(GameObject& object, Scene& scene);
  void eachSystem(void (System::*hook)());
  static bool visible(const GameObject& o, bool includeInactive) {
    return !o.destroyed_ && (includeInactive || o.activeInTree());
  }
  static ComponentIndex::Key indexKey(const Component& c) { return {c.gameObject_->serial_, c.serial_}; }

  Log log_;
  Time time_;
  Input input_;
  RoutineScheduler routines_{time_, log_};
  ComponentRegistry registry_;
  AssetStore assets_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<Application> app_;
  WorldLocals locals_;

  std::vector<std::unique_ptr<System>> systems_;
  std::vector<HierarchyWatcher*> watchers_;
  std::uint64_t poseClock_ = 0;  // counts changes of local poses and parents (Transform::poseStamp)
  std::unordered_map<std::type_index, System*> systemsByType_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  mutable ComponentIndex index_;  // lookups build the lists of the types they ask for
  std::uint64_t nextObjectSerial_ = 0;
  std::uint64_t nextComponentSerial_ = 0;
  std::size_t deadObjects_ = 0;  // destroyed but still in objects_
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* persistent_ = nullptr;
  Scene* activeScene_ = nullptr;
  int nextSceneId_ = 1;

  std::vector<Behaviour*> updateList_;
  std::vector<Behaviour*> fixedList_;
  std::vector<Behaviour*> lateList_;
  std::size_t updateHoles_ = 0;
  std::size_t fixedHoles_ = 0;
  std::size_t lateHoles_ = 0;
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  int batchDepth_ = 0;
  std::vector<Ref<Component>> batched_;
};

}  // namespace engine
