#pragma once
// Asks the host for the resource-package paths on its first frame, loads each package through
// the engine's download cache (version 1), filling `LodingImage` as it goes, then loads the
// scene `sceneName`. A failed package ends the loading: the scene is not loaded. Host-facing: no
// shipped scene holds it (their content ships in the build); a host that serves packages does.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class ResourcePackage;
}  // namespace engine

namespace game {

class LoadFromFileExample : public engine::Behaviour {
 public:
  std::vector<std::string> PathArr;
  std::string sceneName;                    // set in the scene
  engine::Ref<engine::Image> LodingImage;   // set in the scene

  void describe(engine::Describer& d) override;
  void start() override;

  // The answer to "onAbPath".
  void onPaths(const std::vector<std::string>& paths);
  engine::Routine LoadScene(std::function<void()> completion);
  void StartGame();
  engine::Routine ImageUpdate(int num, int max);

  // The packages loaded so far; they are kept for the whole run.
  const std::vector<std::shared_ptr<const engine::ResourcePackage>>& loadedPackages() const { return packages_; }

 private:
  std::vector<std::shared_ptr<const engine::ResourcePackage>> packages_;
};

}  // namespace game
