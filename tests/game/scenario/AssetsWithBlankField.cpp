/*
 * Builds a temporary asset folder out of symbolic links around one real, rewritten JSON file. Both
 * constructors go through makeOrCleanUp to make, which links the neighbours, parses the shipped
 * file, lets blankIn edit the parsed copy when a blank is given, and writes the result. The
 * destructor removes the folder; remove_all deletes the links themselves and does not follow them,
 * so the shipped assets stay.
 */
#include "tests/game/scenario/AssetsWithBlankField.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include <nlohmann/json.hpp>

namespace scenario {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The object at `path` among `objects` (a list of objects with names and children).
Json* findObject(Json& objects, const std::string& path) {
  const std::size_t slash = path.find('/');
  const std::string name = path.substr(0, slash);
  // Siblings may share a name: when the rest of the path is not under one, the search goes on to
  // the next, and the first full match wins.
  for (Json& o : objects) {
    if (!o.is_object() || o.value("name", "") != name) continue;
    if (slash == std::string::npos) return &o;
    if (auto children = o.find("children"); children != o.end())
      if (Json* found = findObject(*children, path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void blankIn(Json& file, const BlankField& blank) {
  // A file with a single root is wrapped in a one-element list, so its paths start with the root's
  // own name.
  Json top = Json::array();
  if (file.contains("objects")) top = file["objects"];
  else if (file.contains("root")) top.push_back(file["root"]);
  Json* object = findObject(top, blank.object);
  if (!object) throw std::runtime_error(blank.file + " has no object " + blank.object);
  for (Json& component : (*object)["components"]) {
    if (component.value("type", "") != blank.type) continue;
    auto fields = component.find("fields");
    // Only the first component of the type is considered; if it lacks the field, the loop ends and
    // the throw below reports it.
    if (fields == component.end() || !fields->contains(blank.field)) break;
    Json& value = (*fields)[blank.field];
    if (blank.how == Blanking::LeftOut) {
      if (blank.entry) throw std::runtime_error("an entry of " + blank.type + "." + blank.field + " cannot be left out");
      fields->erase(blank.field);
    } else if (blank.entry) {
      // Without the size check, indexing past the end would pad the array with nulls instead of
      // failing.
      if (!value.is_array() || *blank.entry >= value.size())
        throw std::runtime_error(blank.type + "." + blank.field + " has no entry " + std::to_string(*blank.entry));
      value[*blank.entry] = nullptr;
    } else {
      value = nullptr;
    }
    // The object was found in a copy of the top list: write that copy back.
    if (file.contains("objects")) file["objects"] = top;
    else file["root"] = top[0];
    return;
  }
  throw std::runtime_error(blank.file + ": " + blank.object + " sets no " + blank.type + "." + blank.field);
}

}  // namespace

AssetsWithBlankField::AssetsWithBlankField(const BlankField& blank) { makeOrCleanUp(blank.file, &blank); }

AssetsWithBlankField::AssetsWithBlankField(const std::string& file) { makeOrCleanUp(file, nullptr); }

// A constructor that throws runs no destructor, so the half-made folder is removed here.
void AssetsWithBlankField::makeOrCleanUp(const std::string& name, const BlankField* blank) {
  try {
    make(name, blank);
  } catch (...) {
    // Keeps a failed removal from replacing the exception being rethrown.
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
    throw;
  }
}

void AssetsWithBlankField::make(const std::string& name, const BlankField* blank) {
  const fs::path shipped = CITYDAYS_ASSET_DIR;
  // A fresh folder of its own: a name made from the process id can meet a folder an earlier,
  // killed run left behind.
  std::string pattern = (fs::temp_directory_path() / "citydays-blank-XXXXXX").string();
  // mkdtemp writes the final name over the X's in pattern, which is then the folder's path.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder from " + pattern);
  root_ = pattern;
  const fs::path file(name);
  // The name must lie one folder down, since this is compared with single entry names:
  // "scenes/MainMenu.json" gives "scenes".
  const fs::path folder = file.parent_path();
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != folder) fs::create_symlink(entry.path(), root_ / entry.path().filename());
  fs::create_directories(root_ / folder);
  for (const auto& entry : fs::directory_iterator(shipped / folder))
    if (entry.path().filename() != file.filename())
      fs::create_symlink(entry.path(), root_ / folder / entry.path().filename());

  std::ifstream in(shipped / file);
  if (!in) throw std::runtime_error("no shipped file " + name);
  std::stringstream text;
  text << in.rdbuf();
  Json json = Json::parse(text.str());
  if (blank) blankIn(json, *blank);
  // The temporary stream closes at the end of the statement, so the file is fully written before
  // the constructor returns.
  std::ofstream(root_ / file) << json.dump();
}

AssetsWithBlankField::~AssetsWithBlankField() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

}  // namespace scenario
