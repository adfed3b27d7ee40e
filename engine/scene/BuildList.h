#pragma once
// The build list: the scenes of the game in order. Index 0 is the start-up scene.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BuildList {
 public:
  BuildList() = default;
  explicit BuildList(std::vector<std::string> scenes) : scenes_(std::move(scenes)) {}

  // Reads a build list file ({"scenes": ["Startup", ...]}). On failure returns nothing and sets
  // `error` to a line that names the file.
  static std::optional<BuildList> read(const std::filesystem::path& file, std::string& error);
  // The same from text; `fileName` is used in error lines.
  static std::optional<BuildList> parse(std::string_view text, const std::string& fileName, std::string& error);

  std::size_t size() const { return scenes_.size(); }
  bool empty() const { return scenes_.empty(); }
  const std::vector<std::string>& scenes() const { return scenes_; }
  // The scene name at `index`, or nothing when out of range.
  std::optional<std::string> nameAt(int index) const;
  // The build index of a scene, or -1.
  int indexOf(std::string_view name) const;

 private:
  std::vector<std::string> scenes_;
};

// Whether `name` may name a file under a content folder: not empty, relative, and never
// climbing out with "..".
bool isSafeContentName(std::string_view name);

}  // namespace engine
