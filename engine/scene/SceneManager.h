#pragma once
// Loads the scenes of the build list by name or index. A load is applied at the end of the
// frame: every scene except the persistent one is unloaded (objects marked to survive loads
// stay), then the new scene is created and made active. Find it with world.system<SceneManager>().
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/System.h"
#include "engine/scene/BuildList.h"
#include "engine/time/AsyncOperation.h"

namespace engine {

class World;
struct SceneFile;

class SceneManager : public System {
 public:
  explicit SceneManager(World& world);
  ~SceneManager() override;

  // The build list, read from <asset root>/build.json on first use.
  const BuildList& buildList();
  void setBuildList(BuildList list);
  // Reads the build list again (after the asset root changed); false with an error line.
  bool reloadBuildList();

  // Synchronous loads, applied at the end of this frame. False (with an error line) for a
  // scene the build list does not name or a scene file that cannot be read.
  bool loadScene(std::string_view name);
  bool loadScene(int buildIndex);
  // A scene file outside the build list (tests, tools); the scene is named after the file.
  bool loadSceneFile(const std::filesystem::path& file);

  // Loads at once rather than at the end of the frame: for start-up and tools, outside
  // world.step(). False (with error lines) when the scene is unknown or does not load.
  bool loadSceneNow(std::string_view name);

  // Asynchronous loads: the file is read at the end of this frame and the scene replaces the
  // current ones at the end of the next. The operation's progress rises to 1 and it is done
  // once the new scene is active; a failed load finishes with an error text. A load whose
  // operation holds its activation waits, read and ready, until the hold is released.
  std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);

  bool hasPendingLoad() const { return !requests_.empty(); }

  void endFrame() override;

 private:
  struct Request {
    std::string name;
    int buildIndex = -1;
    std::filesystem::path file;
    std::string displayName;
    std::shared_ptr<const SceneFile> parsed;
    std::shared_ptr<AsyncOperation> op;  // empty for a synchronous load
  };

  std::optional<Request> requestFor(std::string_view name, std::string& error);
  std::optional<Request> requestFor(int buildIndex, std::string& error);
  std::shared_ptr<AsyncOperation> startAsync(std::optional<Request> request, const std::string& error);
  bool queueSync(std::optional<Request> request, const std::string& error);
  bool read(Request& request);
  // Creates the new scene and, when it loaded, unloads the others. False leaves the world as it was.
  bool apply(Request& request);

  World& world_;
  std::optional<BuildList> buildList_;
  bool buildListRead_ = false;
  std::deque<Request> requests_;
};

}  // namespace engine
