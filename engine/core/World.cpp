/*
 * Owns the objects, scenes and systems of one running world and drives them through each frame. An
 * attached behaviour goes through activate (awake, then onEnable) and waits in pendingStart_ until
 * runFirstFrameCalls starts it and puts it in the per-frame lists that step walks. Deactivating it
 * leaves holes in those lists, which compact closes before the next pass. Destruction is mostly
 * queued and carried out by flushDestroys at the end of the frame. An object destroyed earlier is
 * dead at once, but its memory stays until that flush, so callbacks still on the stack keep valid
 * pointers.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <mutex>

#include "engine/core/ExceptionText.h"

namespace engine {

namespace {

// Set per thread, so worlds stepped on different threads do not see each other here.
thread_local World* tRunning = nullptr;

// Every world alive, so that code outside any frame finds the one world of a process.
std::mutex& aliveMutex() {
  static std::mutex m;
  return m;
}
std::vector<World*>& alive() {
  static std::vector<World*> worlds;
  return worlds;
}

}  // namespace

World* World::running() {
  if (tRunning) return tRunning;
  std::lock_guard lock(aliveMutex());
  // With two or more worlds alive and none running on this thread the answer is null, because
  // there is no telling which one is meant.
  return alive().size() == 1 ? alive().front() : nullptr;
}

// Remembers the world that was running, so calls can nest: if A's callback enters B, leaving B
// makes A current again.
World::Running::Running(World& world) : previous_(tRunning) { tRunning = &world; }
World::Running::~Running() { tRunning = previous_; }

World::World()
    : prefs_(std::make_unique<MemoryPreferenceStore>()), app_(std::make_unique<RecordingApplication>()) {
  {
    std::lock_guard lock(aliveMutex());
    alive().push_back(this);
  }
  time_.setLog(&log_);
  persistent_ = &createScene("Persistent");
  persistent_->persistent = true;
  activeScene_ = &createScene("Untitled");
}

World::~World() {
  {
    // The destroyed calls may ask for World::running(), which has to be this world even if others
    // are alive. The loop reads the size afresh each time, so root objects created by those calls
    // are destroyed too.
    Running running(*this);
    // Behaviours get their disabled / destroyed calls while every system still exists.
    for (std::size_t i = 0; i < objects_.size(); ++i)
      if (!objects_[i]->transform().parent()) destroyNow(*objects_[i]);
    objects_.clear();
    systemsByType_.clear();
    while (!systems_.empty()) systems_.pop_back();
    // Last: the destroyed calls above may still read it.
    locals_.clear();
  }
  std::lock_guard lock(aliveMutex());
  std::erase(alive(), this);
}

void World::addWatcher(HierarchyWatcher& watcher) {
  // A watcher registered twice is kept once, so it hears of each change once.
  if (std::find(watchers_.begin(), watchers_.end(), &watcher) == watchers_.end()) watchers_.push_back(&watcher);
}

void World::removeWatcher(HierarchyWatcher& watcher) { std::erase(watchers_, &watcher); }

// ---- objects ---------------------------------------------------------------------------------

GameObject& World::createObject(std::string name, GameObject* parent) {
  // With every ordinary scene unloaded there is still somewhere for new objects to go.
  if (!parent && !activeScene_) activeScene_ = &createScene("Untitled");
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject& go = *owned;
  // A child takes its parent's scene whatever the active scene is.
  go.scene_ = parent ? parent->scene_ : activeScene_;
  go.serial_ = nextObjectSerial_++;
  go.transform_->serial_ = nextComponentSerial_++;
  index_.added(*go.transform_, indexKey(*go.transform_));
  objects_.push_back(std::move(owned));
  // The new transform keeps its default local values, so the object starts at its parent's origin
  // instead of holding a world position.
  if (parent) go.transform().setParent(&parent->transform(), false);
  return go;
}

GameObject* World::find(std::string_view name) const {
  // Destroyed objects stay in the list until the flush, so they have to be skipped here. Among
  // equal names the one created first wins.
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->activeInTree() && o->name() == name) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::objects() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->destroyed_) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> World::rootObjects(const Scene& scene) const {
  // The result is a copy, which lets unloadScene destroy the roots while walking it.
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->scene_ == &scene && !o->transform().parent()) out.push_back(o.get());
  return out;
}

void World::destroy(GameObject& object) {
  if (object.destroyQueued_) return;
  // The flag keeps an object from being queued twice, and endBatch reads it to avoid waking an
  // object that is about to go.
  object.destroyQueued_ = true;
  pendingDestroy_.emplace_back(&object);
}

void World::destroy(Component& component) {
  if (componentAs<Transform>(&component)) {
    log_.error("A Transform cannot be destroyed; destroy its object '" + component.name() + "' instead");
    return;
  }
  if (component.destroyQueued_) return;
  component.destroyQueued_ = true;
  pendingComponentDestroy_.emplace_back(&component);
}

void World::destroyImmediate(GameObject& object) { destroyNow(object); }

void World::keepAcrossLoads(GameObject& object) {
  if (object.transform().parent()) {
    log_.error("Only a root object can survive scene loads: '" + object.name() + "' has a parent");
    return;
  }
  moveToScene(object, *persistent_);
}

// The whole subtree moves together, since createObject copies the scene from the parent and
// rootObjects selects by it.
void World::moveToScene(GameObject& object, Scene& scene) {
  object.scene_ = &scene;
  for (Transform* child : object.transform().children()) moveToScene(child->gameObject(), scene);
}

// ---- scenes ----------------------------------------------------------------------------------

Scene& World::createScene(std::string name, int buildIndex) {
  auto scene = std::make_unique<Scene>();
  scene->id = nextSceneId_++;
  scene->name = std::move(name);
  scene->buildIndex = buildIndex;
  // The Scene sits on the heap, so this reference stays valid when scenes_ grows.
  Scene& ref = *scene;
  scenes_.push_back(std::move(scene));
  return ref;
}

Scene* World::findScene(std::string_view name) const {
  for (const auto& s : scenes_)
    if (!s->persistent && s->name == name) return s.get();
  return nullptr;
}

void World::sceneLoading(Scene& scene) {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->sceneLoading(scene);
}

void World::unloadScene(Scene& scene) {
  // The persistent scene is never unloaded; that is what keeps its objects across loads.
  if (scene.persistent) return;
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->sceneUnloading(scene);
  for (GameObject* root : rootObjects(scene)) destroyNow(*root);
  // The objects are dead now but their memory goes at the end of the frame: the caller may be
  // one of them, in the middle of a callback or a routine.
  if (activeScene_ == &scene) {
    // The most recently created ordinary scene that is left takes over. If there is none, the
    // active scene stays null until createObject needs one and makes it.
    activeScene_ = nullptr;
    for (auto it = scenes_.rbegin(); it != scenes_.rend() && !activeScene_; ++it)
      if (!(*it)->persistent && it->get() != &scene) activeScene_ = it->get();
  }
  // The Scene itself is freed here, so the caller's reference must not be used after this call.
  scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; }),
                scenes_.end());
}

// ---- lifecycle -------------------------------------------------------------------------------

void World::reportException(const GameObject& where, const char* what) {
  // Call this only from inside a catch block, since the text comes from the exception being
  // handled.
  log_.error("Exception in " + std::string(what) + " of '" + where.name() + "': " + currentExceptionText());
}

void World::guarded(const GameObject& where, const char* what, const std::function<void()>& fn) {
  Running running(*this);
  try {
    fn();
  } catch (...) {
    reportException(where, what);
  }
}

// Does the same as guarded for a behaviour's own callbacks, but takes the callable directly
// instead of through a std::function. An exception is logged and goes no further, so the steps
// after the callback still run.
template <class F>
void World::call(Behaviour& b, const char* what, F&& fn) {
  Running running(*this);
  try {
    fn();
  } catch (...) {
    reportException(b.gameObject(), what);
  }
}

void World::beginBatch() { ++batchDepth_; }

void World::endBatch() {
  // Batches nest, and only the outermost end wakes anything: after two begins, the first end
  // lowers the depth to 1 and returns. An end without a begin is ignored.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  // The list is moved aside because an awake call may open a batch of its own and add to batched_
  // while this one is walked.
  auto batch = std::move(batched_);
  batched_.clear();
  for (auto& ref : batch) {
    auto* b = componentAs<Behaviour>(ref.get());
    if (!b) continue;
    // This has to be cleared first, as activate refuses a behaviour that is still marked. One
    // whose object is inactive is left for hierarchyActivationChanged to wake later.
    b->batched_ = false;
    if (b->gameObject().activeInTree() && !b->gameObject().destroyQueued_) activate(*b);
  }
}

void World::componentAttached(Component& c) {
  c.serial_ = nextComponentSerial_++;
  index_.added(c, indexKey(c));
  // Watchers hear of the component before its awake runs, and inside a batch too.
  for (HierarchyWatcher* w : watchers_) w->componentAdded(c);
  auto* b = componentAs<Behaviour>(&c);
  if (!b) return;
  if (batchDepth_ > 0) {
    b->batched_ = true;
    batched_.emplace_back(&c);
    return;
  }
  if (c.gameObject().activeInTree()) activate(*b);
}

void World::awaken(Behaviour& b) {
  // Set before the call, so that an activation coming from within awake does not run awake again.
  // An awake that throws is not repeated either.
  b.awoken_ = true;
  call(b, "awake", [&] { b.awake(); });
}

// Brings a behaviour as far as its state allows. On an active object awake runs even when the
// behaviour is disabled, while onEnable waits for the enabled flag. Calling it again for a
// behaviour that is already on does nothing.
void World::activate(Behaviour& b) {
  if (b.batched_ || b.destroyQueued_) return;
  if (!b.awoken_) {
    awaken(b);
    // Awake may have destroyed the behaviour or switched its object off.
    if (!b.isAlive() || !b.gameObject().activeInTree()) return;
  }
  if (!b.enabled_ || b.callbacksOn_ || !b.gameObject().activeInTree()) return;
  b.callbacksOn_ = true;
  call(b, "onEnable", [&] { b.onEnable(); });
  // onEnable may have turned the behaviour off again. The pendingStart_ flag keeps one queue entry
  // when it is enabled, disabled and enabled within a frame. Behaviours started long ago pass
  // through this queue too, since it is their way back into the per-frame lists.
  if (b.callbacksOn_ && !b.pendingStart_) {
    b.pendingStart_ = true;
    pendingStart_.emplace_back(&b);
  }
}

void World::deactivate(Behaviour& b) {
  if (!b.callbacksOn_) return;
  // Cleared before the callback, so a nested deactivate returns at once and onDisable runs once
  // for each onEnable.
  b.callbacksOn_ = false;
  removeFromLists(b);
  call(b, "onDisable", [&] { b.onDisable(); });
}

void World::addToLists(Behaviour& b) {
  const ComponentType* type = b.type();
  if (!type) return;
  // UINT32_MAX means the behaviour is not in that list; the check prevents a second entry. Types
  // without a hook stay out of its list, so they cost nothing per frame.
  if (type->hasUpdate && b.updateSlot_ == UINT32_MAX) {
    b.updateSlot_ = static_cast<std::uint32_t>(updateList_.size());
    updateList_.push_back(&b);
  }
  if (type->hasFixedUpdate && b.fixedSlot_ == UINT32_MAX) {
    b.fixedSlot_ = static_cast<std::uint32_t>(fixedList_.size());
    fixedList_.push_back(&b);
  }
  if (type->hasLateUpdate && b.lateSlot_ == UINT32_MAX) {
    b.lateSlot_ = static_cast<std::uint32_t>(lateList_.size());
    lateList_.push_back(&b);
  }
}

// Slots are set to null and not erased, because callEach may be walking the list and the other
// behaviours' slot numbers must stay right.
void World::removeFromLists(Behaviour& b) {
  if (b.updateSlot_ != UINT32_MAX) {
    updateList_[b.updateSlot_] = nullptr;
    b.updateSlot_ = UINT32_MAX;
    ++updateHoles_;
  }
  if (b.fixedSlot_ != UINT32_MAX) {
    fixedList_[b.fixedSlot_] = nullptr;
    b.fixedSlot_ = UINT32_MAX;
    ++fixedHoles_;
  }
  if (b.lateSlot_ != UINT32_MAX) {
    lateList_[b.lateSlot_] = nullptr;
    b.lateSlot_ = UINT32_MAX;
    ++lateHoles_;
  }
}

void World::compact(std::vector<Behaviour*>& list, ListKind kind) {
  std::size_t& holes = kind == ListKind::Update ? updateHoles_ : kind == ListKind::Fixed ? fixedHoles_ : lateHoles_;
  if (holes == 0) return;
  std::size_t out = 0;
  // Order is kept: [A, null, C] becomes [A, C], and C's slot changes from 2 to 1. Writing in place
  // works because the write position never passes the read position.
  for (Behaviour* b : list) {
    if (!b) continue;
    auto slot = static_cast<std::uint32_t>(out);
    if (kind == ListKind::Update) b->updateSlot_ = slot;
    else if (kind == ListKind::Fixed) b->fixedSlot_ = slot;
    else b->lateSlot_ = slot;
    list[out++] = b;
  }
  list.resize(out);
  holes = 0;
}

void World::runFirstFrameCalls() {
  // Moved aside so that behaviours enabled by a start call queue up for the next frame.
  auto pending = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto& ref : pending) {
    Behaviour* b = ref.get();
    if (!b) continue;
    // Cleared even when the behaviour is off by now, or enabling it later could not queue it
    // again.
    b->pendingStart_ = false;
    if (!b->callbacksOn_) continue;
    if (!b->started_) {
      // Start runs once in a behaviour's life, even if it throws; after a throw the behaviour
      // still joins its lists.
      b->started_ = true;
      call(*b, "start", [&] { b->start(); });
      if (!b->isAlive() || !b->callbacksOn_) continue;
    }
    addToLists(*b);
  }
}

// Recomputes whether the object is active, from its own flag and its parent's state, and passes a
// change down the tree. A child whose own flag is off comes out inactive both before and after, so
// the walk stops there.
void World::hierarchyActivationChanged(GameObject& object, bool wasActive) {
  Transform* parent = object.transform().parent();
  const bool parentActive = parent ? parent->gameObject().activeInTree_ : true;
  const bool nowActive = parentActive && object.activeLocally_;
  if (nowActive == wasActive && nowActive == object.activeInTree_) return;
  object.activeInTree_ = nowActive;
  // Index loops: a callback may add components or children.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    auto* b = componentAs<Behaviour>(object.components_[i].get());
    if (!b) continue;
    if (nowActive) {
      activate(*b);
    } else {
      deactivate(*b);
      // Stopped separately because deactivate returns early for a disabled behaviour, which may
      // still have routines.
      routines_.stopAll(*b);
    }
    if (object.activeInTree_ != nowActive) return;  // a callback flipped it again
  }
  // A copy, since callbacks may reparent or remove children during the walk.
  const auto children = object.transform().children();
  for (Transform* child : children) {
    GameObject& c = child->gameObject();
    if (c.destroyed_) continue;
    hierarchyActivationChanged(c, c.activeInTree_);
  }
}

// ---- destruction -----------------------------------------------------------------------------

void World::destroyNow(GameObject& object) {
  if (object.destroyed_) return;
  // Set before any callback, so a destroy of the same object from onDisable or onDestroy ends at
  // the check above.
  object.destroyed_ = true;
  ++deadObjects_;
  object.destroyQueued_ = true;
  // Copied because each child removes itself from this object's child list as it is destroyed.
  const auto children = object.transform().children();
  for (Transform* child : children) destroyNow(child->gameObject());
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    // From here activate refuses the component, so its callbacks cannot be switched on again while
    // it is being destroyed.
    c.destroyQueued_ = true;
    if (auto* b = componentAs<Behaviour>(&c)) {
      deactivate(*b);
      routines_.stopAll(*b);
      // A behaviour that never got its awake gets no onDestroy.
      if (b->awoken_) call(*b, "onDestroy", [&] { b->onDestroy(); });
      routines_.stopAll(*b);  // onDestroy may not start new ones that outlive it
    }
  }
  if (Transform* parent = object.transform().parent()) {
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object.transform()), siblings.end());
    object.transform().parent_ = nullptr;
  }
  const bool naming = namesDestroyedObjects();
  // Tokens die only after every component had its callbacks, so an onDestroy can still reach its
  // sibling components through a Ref.
  for (auto& c : object.components_) {
    index_.removed(*c, indexKey(*c));
    if (naming) noteDestroyed(c->lifeToken(), describeDestroyed(*c));
    c->markDestroyed();
  }
  if (naming) noteDestroyed(object.lifeToken(), "the object \"" + object.name() + "\"");
  object.markDestroyed();
}

std::string World::describeDestroyed(const Component& component) const {
  // Taken by reference, typeid gives the component's actual class and not Component.
  return "the " + registry_.nameOf(std::type_index(typeid(component))) + " on \"" + component.gameObject().name() + "\"";
}

void World::destroyComponentNow(Component& component) {
  GameObject& go = component.gameObject();
  if (auto* b = componentAs<Behaviour>(&component)) {
    deactivate(*b);
    routines_.stopAll(*b);
    if (b->awoken_) call(*b, "onDestroy", [&] { b->onDestroy(); });
    routines_.stopAll(*b);
  }
  index_.removed(component, indexKey(component));
  if (namesDestroyedObjects()) noteDestroyed(component.lifeToken(), describeDestroyed(component));
  component.markDestroyed();
  auto& list = go.components_;
  // Unlike an object, the component leaves its owner's list immediately, so nothing may touch
  // `component` after this.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; }),
             list.end());
}

void World::flushDestroys() {
  // Repeats because an onDestroy may queue further destroys. Entries whose target died in the
  // meantime read as null and are skipped, such as a component that went with its object.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    auto components = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (auto& ref : components)
      if (Component* c = ref.get()) destroyComponentNow(*c);
    auto objects = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& ref : objects)
      if (GameObject* o = ref.get()) destroyNow(*o);
  }
  // Most frames destroy nothing; only then is the whole list walked.
  if (deadObjects_ == 0) return;
  // This is where the memory of destroyed objects goes, including those killed earlier in the
  // frame by destroyImmediate or unloadScene.
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->destroyed_; }),
                 objects_.end());
  deadObjects_ = 0;
}

// ---- the frame -------------------------------------------------------------------------------

void World::eachSystem(void (System::*hook)()) {
  // By index: a hook or a callback may add a system.
  for (std::size_t i = 0; i < systems_.size(); ++i) (systems_[i].get()->*hook)();
}

template <void (Behaviour::*hook)()>
void World::callEach(std::vector<Behaviour*>& list, ListKind kind, const char* what) {
  // Holes are closed only here, before the pass, so slots do not shift while it runs.
  compact(list, kind);
  // Up to the size at the start: a behaviour enabled during the pass joins at the next one.
  for (std::size_t k = 0, n = list.size(); k < n; ++k) {
    Behaviour* b = list[k];
    if (!b) continue;  // left the list during this pass
    try {
      (b->*hook)();
    } catch (...) {
      reportException(b->gameObject(), what);
    }
  }
}

// The phases are those of "Frame order" in engine/README.md, numbered the same.
void World::step(float realDelta) {
  // Covers the whole frame, which is why callEach does not set the running world for each call.
  Running running(*this);
  // 1. time advances; systems' beginFrame
  const int physicsSteps = time_.beginFrame(realDelta);
  routines_.beginFrame();
  input_.beginFrame();
  eachSystem(&System::beginFrame);

  // 2. start of behaviours enabled since the last frame
  runFirstFrameCalls();

  // 3. physics steps: fixedUpdate calls, then systems' fixedStep
  for (int i = 0; i < physicsSteps; ++i) {
    time_.beginFixedStep();
    callEach<&Behaviour::fixedUpdate>(fixedList_, ListKind::Fixed, "fixedUpdate");
    eachSystem(&System::fixedStep);
    time_.endFixedStep();
  }

  // 4. update calls, then systems' update
  callEach<&Behaviour::update>(updateList_, ListKind::Update, "update");
  eachSystem(&System::update);

  // 5. routines that are due
  routines_.runFrame();

  // 6. lateUpdate calls, then systems' lateUpdate
  callEach<&Behaviour::lateUpdate>(lateList_, ListKind::Late, "lateUpdate");
  eachSystem(&System::lateUpdate);

  // 7. end of frame: queued destroys, systems' endFrame, queued destroys
  flushDestroys();
  eachSystem(&System::endFrame);
  // Takes what the endFrame hooks queued, so that it does not live on into the next frame.
  flushDestroys();
  // 8. drawing is the desktop backend's, after this returns
}

}  // namespace engine
