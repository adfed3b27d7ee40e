#pragma once
// A scratch asset folder that reads as the shipped one, except that one component field of one
// scene or prefab file is blanked (set to null, or left out): a scene that forgot a reference,
// for the loader's required-field checks. Every other entry is a link into the shipped folder.
#include <filesystem>
#include <optional>
#include <string>

namespace scenario {

// How a field is blanked: written as null (an entry of a list, or the whole field), or left out
// of the file (a list left out stays empty).
enum class Blanking { Null, LeftOut };

struct BlankField {
  // Relative to the asset folder: "scenes/MainMenu.json", "prefabs/District.json".
  std::string file;
  // The object's names from the file's top, joined by "/" (a prefab's root included).
  std::string object;
  std::string type;
  std::string field;
  // Blanks this entry of a list field instead of the whole field.
  std::optional<std::size_t> entry;
  Blanking how = Blanking::Null;
};

class AssetsWithBlankField {
 public:
  // Throws std::runtime_error when the file, object, component or field is not there, so a
  // renamed scene object cannot turn a case into one that blanks nothing.
  explicit AssetsWithBlankField(const BlankField& blank);
  // The same folder with `file` written back as the blanking writes it, nothing blanked: the
  // control that shows a blanked copy fails by its blank alone.
  explicit AssetsWithBlankField(const std::string& file);
  ~AssetsWithBlankField();
  AssetsWithBlankField(const AssetsWithBlankField&) = delete;
  AssetsWithBlankField& operator=(const AssetsWithBlankField&) = delete;

  const std::filesystem::path& root() const { return root_; }

 private:
  void makeOrCleanUp(const std::string& file, const BlankField* blank);
  void make(const std::string& file, const BlankField* blank);
  std::filesystem::path root_;
};

}  // namespace scenario
