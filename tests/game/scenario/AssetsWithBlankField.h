#pragma once
// A scratch asset folder that reads as the shipped one, except that one component field of one
// scene or prefab file is blanked (null): a scene that forgot a reference, for the loader's
// required-field checks. Every other entry is a link into the shipped folder.
#include <filesystem>
#include <optional>
#include <string>

namespace scenario {

struct BlankField {
  // Relative to the asset folder: "scenes/MainMenu.json", "prefabs/District.json".
  std::string file;
  // The object's names from the file's top, joined by "/" (a prefab's root included).
  std::string object;
  std::string type;
  std::string field;
  // Blanks this entry of a list field instead of the whole field.
  std::optional<std::size_t> entry;
};

class AssetsWithBlankField {
 public:
  // Throws std::runtime_error when the file, object, component or field is not there, so a
  // renamed scene object cannot turn a case into one that blanks nothing.
  explicit AssetsWithBlankField(const BlankField& blank);
  ~AssetsWithBlankField();
  AssetsWithBlankField(const AssetsWithBlankField&) = delete;
  AssetsWithBlankField& operator=(const AssetsWithBlankField&) = delete;

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace scenario
