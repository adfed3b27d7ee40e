#pragma once
// The text keys the game uses, gathered from the shipped scene files and the source code (never
// from the text table, so a key without its line is found). Shared by the table's test and the
// test that lays every English text out in its box.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace texttest {

namespace fs = std::filesystem;

// The repository: the folder that holds assets/.
inline const fs::path kRepo = (fs::path(CITYDAYS_ASSET_DIR) / "..").lexically_normal();

// A text key: lower-case words joined by dots ("results.win", "loot.bread_hint").
inline const std::regex kKey(R"(^[a-z][a-z0-9_]*(\.[a-z0-9_]+)+$)");
// File names look the same; their last part is a known extension.
inline const std::set<std::string> kFileEndings = {"json", "png", "jpg", "wav", "ogg", "txt", "ttc", "ttf", "sqlite3",
                                            "h", "cpp", "py", "md", "so", "html", "com", "cn", "ab"};

inline bool isKey(const std::string& s) {
  if (!std::regex_match(s, kKey)) return false;
  if (s.starts_with("com.") || s.starts_with("org.")) return false;  // an application id
  return !kFileEndings.contains(s.substr(s.rfind('.') + 1));
}

inline bool hasChinese(const std::string& s) {
  for (std::size_t i = 0; i + 2 < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // U+3000..U+9FFF and the full-width forms are three bytes starting E3..E9 or EF.
    if ((c >= 0xE3 && c <= 0xE9) || c == 0xEF) return true;
  }
  return false;
}

inline std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct Found {
  std::map<std::string, std::string> keys;        // key -> where it was seen
  std::vector<std::string> literalChinese;        // Chinese written into a scene instead of a key
};

inline void walk(const nlohmann::json& j, const std::string& where, Found& out) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (isKey(s)) out.keys.emplace(s, where);
    if (hasChinese(s)) out.literalChinese.push_back(where + ": " + s);
  } else if (j.is_array() || j.is_object()) {
    for (const auto& item : j) walk(item, where, out);
  }
}

inline Found sceneKeys() {
  Found out;
  for (const char* dir : {"scenes", "prefabs"})
    for (const auto& e : fs::directory_iterator(fs::path(CITYDAYS_ASSET_DIR) / dir))
      if (e.path().extension() == ".json")
        walk(nlohmann::json::parse(readFile(e.path())), e.path().filename().string(), out);
  return out;
}

// String literals in the game's code that have the shape of a key.
inline std::map<std::string, std::string> codeKeys() {
  std::map<std::string, std::string> out;
  const std::regex literal(R"re("([a-z][a-z0-9_]*(?:\.[a-z0-9_]+)+)")re");
  for (const char* dir : {"game", "kit", "app"})
    for (const auto& e : fs::recursive_directory_iterator(kRepo / dir)) {
      const std::string ext = e.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      if (e.path().filename() == "GameTexts.cpp") continue;  // the table itself
      const std::string src = readFile(e.path());
      for (std::sregex_iterator it(src.begin(), src.end(), literal), end; it != end; ++it)
        if (isKey((*it)[1])) out.emplace((*it)[1], fs::relative(e.path(), kRepo).string());
    }
  return out;
}

}  // namespace texttest
