/*
 * Reads the ordered scene list from JSON and answers lookups between scene name and index. read
 * loads the file's text and hands it to parse, which stops at the first problem and builds a
 * BuildList only when every entry has passed. Names go through isSafeContentName, so an entry
 * cannot climb out of its folder with "..".
 */
#include "engine/scene/BuildList.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/services/JsonInput.h"

namespace engine {

bool isSafeContentName(std::string_view name) {
  // A backslash is an ordinary character in POSIX paths, so "..\x" would be a single part there
  // and slip past the ".." test below.
  if (name.empty() || name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos)
    return false;
  const std::filesystem::path p{std::string(name)};
  // On Windows "C:x" has only a root name and "/x" only a root directory, and neither counts as
  // absolute, hence the three tests.
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // Whole parts are compared, so "a..b" passes while "levels/../x" is refused.
  for (const auto& part : p)
    if (part == ".." || part == ".") return false;
  return true;
}

std::optional<BuildList> BuildList::read(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot open the build list";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), file.string(), error);
}

std::optional<BuildList> BuildList::parse(std::string_view text, const std::string& fileName, std::string& error) {
  nlohmann::json doc;
  std::string why;
  if (!parseJsonInput(text, doc, why)) {
    error = fileName + ": " + why;
    return std::nullopt;
  }
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    error = fileName + ": expected an object with a list \"scenes\"";
    return std::nullopt;
  }
  std::vector<std::string> scenes;
  const auto& list = doc["scenes"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto where = fileName + ": scenes[" + std::to_string(i) + "]";
    if (!list[i].is_string()) {
      error = where + ": expected a scene name (a string)";
      return std::nullopt;
    }
    std::string name = list[i].get<std::string>();
    if (!isSafeContentName(name)) {
      error = where + ": \"" + name + "\" is not a scene name inside the scenes folder";
      return std::nullopt;
    }
    // The comparison is exact, case included. A repeated name would have two indices, and indexOf
    // could only ever return the first.
    for (const auto& seen : scenes)
      if (seen == name) {
        error = where + ": scene \"" + name + "\" is listed twice";
        return std::nullopt;
      }
    scenes.push_back(std::move(name));
  }
  if (scenes.empty()) {
    error = fileName + ": the build list names no scenes";
    return std::nullopt;
  }
  for (const auto& [key, value] : doc.items())
    if (key != "scenes") {
      error = fileName + ": unknown key \"" + key + "\"";
      return std::nullopt;
    }
  return BuildList(std::move(scenes));
}

std::optional<std::string> BuildList::nameAt(int index) const {
  // The negative test must come before the cast, which would turn -1 into a huge unsigned number.
  if (index < 0 || static_cast<std::size_t>(index) >= scenes_.size()) return std::nullopt;
  return scenes_[static_cast<std::size_t>(index)];
}

int BuildList::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i] == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
