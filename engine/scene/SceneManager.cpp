/*
 * Switches the world from its current scenes to a requested one. A request is first resolved,
 * either through the build list or from a direct path, then read into a parsed file and finally
 * applied. Synchronous loads read at once and wait in requests_ for endFrame(); asynchronous ones
 * are also read there, one frame before they can be applied. loadSceneNow() skips the queue.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

SceneManager::SceneManager(World& world) : world_(world) {}
SceneManager::~SceneManager() = default;

// Read on first use. After a failed read an empty list stands in, so callers need no null check.
const BuildList& SceneManager::buildList() {
  if (!buildListRead_) reloadBuildList();
  static const BuildList kEmpty;
  return buildList_ ? *buildList_ : kEmpty;
}

void SceneManager::setBuildList(BuildList list) {
  buildList_ = std::move(list);
  buildListRead_ = true;
}

bool SceneManager::reloadBuildList() {
  // Set before the result is known, so a missing or broken file is not read again at each lookup;
  // another call to this method retries it.
  buildListRead_ = true;
  std::string error;
  buildList_ = BuildList::read(world_.assets().resolve("build.json"), error);
  if (!buildList_) world_.log().error(error);
  return buildList_.has_value();
}

std::optional<SceneManager::Request> SceneManager::requestFor(std::string_view name, std::string& error) {
  const BuildList& list = buildList();
  const int index = list.indexOf(name);
  if (index < 0) {
    std::string known;
    for (const auto& s : list.scenes()) known += (known.empty() ? "" : ", ") + s;
    error = "Scene \"" + std::string(name) + "\" is not in the build list (" + (known.empty() ? "empty" : known) + ")";
    return std::nullopt;
  }
  Request r;
  r.name = std::string(name);
  r.buildIndex = index;
  r.displayName = "scenes/" + r.name + ".json";
  r.file = world_.assets().resolve(r.displayName);
  return r;
}

std::optional<SceneManager::Request> SceneManager::requestFor(int buildIndex, std::string& error) {
  const BuildList& list = buildList();
  auto name = list.nameAt(buildIndex);
  if (!name) {
    error = "Scene index " + std::to_string(buildIndex) + " is not in the build list (it has " +
            std::to_string(list.size()) + " scenes)";
    return std::nullopt;
  }
  // Goes through the lookup by name, so that both ways of asking build the Request in one place.
  return requestFor(*name, error);
}

// Reads the file right away, so a bad one is reported to the caller and never queued. True means
// the load is due at the next endFrame(), not that the scene is there already.
bool SceneManager::queueSync(std::optional<Request> request, const std::string& error) {
  if (!request) {
    world_.log().error(error);
    return false;
  }
  if (!read(*request)) return false;
  requests_.push_back(std::move(*request));
  return true;
}

bool SceneManager::loadScene(std::string_view name) {
  std::string error;
  auto request = requestFor(name, error);
  return queueSync(std::move(request), error);
}

bool SceneManager::loadScene(int buildIndex) {
  std::string error;
  auto request = requestFor(buildIndex, error);
  return queueSync(std::move(request), error);
}

// Bypasses the build list, so buildIndex keeps its default; the scene is named after the file,
// "Town" for Town.json.
bool SceneManager::loadSceneFile(const std::filesystem::path& file) {
  Request r;
  r.name = file.stem().string();
  r.file = file;
  r.displayName = file.string();
  return queueSync(std::move(r), {});
}

// The old scenes are unloaded before this returns, so code running inside one of them must not
// rely on its objects afterwards.
bool SceneManager::loadSceneNow(std::string_view name) {
  std::string error;
  auto request = requestFor(name, error);
  if (!request) {
    world_.log().error(error);
    return false;
  }
  return read(*request) && apply(*request);
}

// The returned operation is never null; for an unknown scene it is already finished with the
// error.
std::shared_ptr<AsyncOperation> SceneManager::startAsync(std::optional<Request> request, const std::string& error) {
  auto op = std::make_shared<AsyncOperation>();
  if (!request) {
    world_.log().error(error);
    op->finish(error);
    return op;
  }
  request->op = op;
  requests_.push_back(std::move(*request));
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
  std::string error;
  auto request = requestFor(name, error);
  return startAsync(std::move(request), error);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
  std::string error;
  auto request = requestFor(buildIndex, error);
  return startAsync(std::move(request), error);
}

bool SceneManager::read(Request& request) {
  SceneLoader loader(world_);
  request.parsed = loader.read(request.file, request.displayName);
  return request.parsed != nullptr;
}

bool SceneManager::apply(Request& request) {
  // Remembered because instantiate() makes the new scene active even if it then fails.
  Scene* previous = world_.activeScene();
  // The outer batch holds the new scene's created calls until the old scenes are gone.
  world_.beginBatch();
  Scene& next = world_.createScene(request.name, request.buildIndex);
  SceneLoader loader(world_);
  if (!loader.instantiate(*request.parsed, next)) {
    world_.unloadScene(next);
    if (previous) world_.setActiveScene(*previous);
    world_.endBatch();
    world_.log().error("Scene \"" + request.name + "\" was not loaded");
    return false;
  }
  // Collected first, because unloading while walking world_.scenes() could change the list under
  // the loop. Persistent scenes stay.
  std::vector<Scene*> old;
  for (const auto& s : world_.scenes())
    if (!s->persistent && s.get() != &next) old.push_back(s.get());
  for (Scene* s : old) world_.unloadScene(*s);
  world_.setActiveScene(next);
  world_.log().info("Scene \"" + request.name + "\" loaded");
  world_.endBatch();
  return true;
}

void SceneManager::endFrame() {
  // Moving a queue away allocates a new one in its place, so a frame with nothing due leaves it.
  if (requests_.empty()) return;
  // Loads asked for while this one is applied (by a created call, say) wait for the next frame.
  auto due = std::move(requests_);
  requests_.clear();
  // Applied in the order they were asked for: with A and B both due, A is loaded and then replaced
  // by B in the same frame.
  for (auto& request : due) {
    // Synchronous requests arrive already parsed and without an operation, so they go straight to
    // apply().
    if (request.op && !request.parsed) {
      // First frame of an asynchronous load: read the file, apply it next frame.
      if (!read(request)) {
        request.op->finish("Scene \"" + request.name + "\" could not be read from " + request.displayName);
        continue;
      }
      request.op->setProgress(0.5f);
      request.op->markReady();
      requests_.push_back(std::move(request));
      continue;
    }
    // Goes back into the queue and is asked again each frame until activation is allowed; the
    // parsed file is kept.
    if (request.op && request.op->activationHeld()) {
      requests_.push_back(std::move(request));
      continue;
    }
    const bool ok = apply(request);
    if (request.op) request.op->finish(ok ? std::string() : "Scene \"" + request.name + "\" was not loaded");
  }
}

}  // namespace engine
