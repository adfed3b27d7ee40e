#pragma once
// Reads scene files (assets/scenes/<Name>.json) and creates their objects in a scene.
// The format is described in engine/scene/README.md.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class World;
struct Scene;

// A parsed scene file, ready to be instantiated (possibly several times).
struct SceneFile;

class SceneLoader {
 public:
  explicit SceneLoader(World& world);
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // Reads and parses a scene file. `displayName` names it in error lines (for example
  // "scenes/MainMenu.json"); empty means the path itself. On failure writes an error line and
  // returns nullptr.
  std::shared_ptr<const SceneFile> read(const std::filesystem::path& file, std::string displayName = {});
  std::shared_ptr<const SceneFile> parse(std::string_view text, std::string displayName);

  // Creates the file's objects in `scene`, which becomes the world's active scene. Everything
  // is created inside one world batch, so every field and reference is set before any created
  // call. On any error every problem is written as an error line, whatever was created is
  // destroyed, and the result is false.
  bool instantiate(const SceneFile& file, Scene& scene);
  // read + instantiate.
  bool load(const std::filesystem::path& file, Scene& scene, std::string displayName = {});

  // The error lines of the last call (also written to the world's log).
  const std::vector<std::string>& errors() const { return errors_; }
  // The root objects the last successful instantiate created, in file order.
  std::vector<GameObject*> roots() const;

 private:
  struct Build;
  void report(const std::string& line);

  World& world_;
  std::vector<std::string> errors_;
  std::vector<Ref<GameObject>> roots_;
};

}  // namespace engine
