// The layers of the tree, bottom to top: engine, kit, game, desktop, app. A file includes from
// its own layer and the layers below it, never from one above (the engine knows nothing of the
// game, the game nothing of the window that draws it). Inside game/ the same holds for its
// floors (game/README.md, "Floor plan").
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kLayers = {"engine", "kit", "game", "desktop", "app"};

// The floors of game/, bottom to top. The registry has two: its header only declares what it
// holds, so every feature may include it; its source lists the fields with their full types, so
// it stands above every feature. "top" is a file directly in game/ (the component list).
const std::vector<std::string> kGameFloors = {"core",    "channel", "registry header", "city",           "player",
                                              "results", "day",     "frontend",        "registry source", "top"};

bool isHeader(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".inl";
}

int floorIndex(const std::string& name) {
  for (std::size_t i = 0; i < kGameFloors.size(); ++i)
    if (kGameFloors[i] == name) return static_cast<int>(i);
  return -1;
}

// The floor of a path under game/ (relative to the root): its index in kGameFloors, or -1 when
// its folder is not in the plan.
int gameFloorOf(const fs::path& relative) {
  auto part = std::next(relative.begin());  // past "game"
  if (part == relative.end()) return -1;
  if (std::next(part) == relative.end()) return floorIndex("top");
  const std::string folder = part->string();
  if (folder == "registry") return floorIndex(isHeader(relative) ? "registry header" : "registry source");
  if (folder == "top" || folder.starts_with("registry ")) return -1;
  return floorIndex(folder);
}

// The layer a path relative to the root lies in: its index in kLayers, or -1 outside them.
int layerOf(const fs::path& relative) {
  if (relative.empty()) return -1;
  const std::string top = relative.begin()->string();
  for (std::size_t i = 0; i < kLayers.size(); ++i)
    if (kLayers[i] == top) return static_cast<int>(i);
  return -1;
}

bool isSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

struct Scan {
  std::vector<std::string> upward;  // "file:line includes path (layer above layer)"
  std::vector<std::string> unplanned;  // files of game/ in a folder the floor plan does not name
  std::vector<int> filesPerLayer = std::vector<int>(kLayers.size(), 0);
};

// The file an include names, relative to the root: a quoted include is looked for next to the
// including file first, then (like every include) from the root, which is the include path.
fs::path resolve(const fs::path& root, const fs::path& fileDir, const std::string& name, bool quoted) {
  std::error_code ec;
  if (quoted) {
    const fs::path beside = (fileDir / name).lexically_normal();
    if (fs::exists(beside, ec)) return beside.lexically_relative(root);
  }
  const fs::path fromRoot = (root / name).lexically_normal();
  if (fs::exists(fromRoot, ec)) return fromRoot.lexically_relative(root);
  return fs::path(name).lexically_normal();  // not there (yet): as spelled, from the root
}

Scan scanTree(const fs::path& rootIn) {
  const fs::path root = fs::absolute(rootIn).lexically_normal();
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  Scan scan;
  for (std::size_t own = 0; own < kLayers.size(); ++own) {
    const fs::path dir = root / kLayers[own];
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (!entry.is_regular_file() || !isSource(entry.path())) continue;
      ++scan.filesPerLayer[own];
      const fs::path file = entry.path().lexically_relative(root);
      const bool inGame = kLayers[own] == "game";
      const int ownFloor = inGame ? gameFloorOf(file) : -1;
      if (inGame && ownFloor < 0) scan.unplanned.push_back(file.generic_string());
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const fs::path target = resolve(root, entry.path().parent_path(), m[2].str(), m[1].str() == "\"");
        const int layer = layerOf(target);
        const std::string where = file.generic_string() + ":" + std::to_string(number) + " includes " +
                                  target.generic_string();
        if (layer > static_cast<int>(own)) {
          scan.upward.push_back(where + " (" + kLayers[layer] + " lies above " + kLayers[own] + ")");
        } else if (inGame && layer == static_cast<int>(own) && ownFloor >= 0) {
          const int floor = gameFloorOf(target);
          if (floor > ownFloor)
            scan.upward.push_back(where + " (" + kGameFloors[floor] + " lies above " + kGameFloors[ownFloor] +
                                  " in game/)");
        }
      }
    }
  }
  return scan;
}

TEST(IncludeLayers, NoFileOfTheTreeIncludesFromALayerAboveItsOwn) {
  const Scan scan = scanTree(CITYDAYS_SOURCE_DIR);
  for (std::size_t i = 0; i < kLayers.size(); ++i)
    EXPECT_GT(scan.filesPerLayer[i], 0) << "no sources found under " << kLayers[i] << "/";
  for (const std::string& u : scan.upward) ADD_FAILURE() << u;
  for (const std::string& u : scan.unplanned)
    ADD_FAILURE() << u << " lies in a folder of game/ that the floor plan does not name";
}

// The checker itself, on a tree made for each case: a file in one place includes another.
struct IncludeCase {
  const char* name;
  const char* file;      // the including file, relative to the root
  const char* included;  // the included file, relative to the root (it is created)
  const char* spelling;  // as written in the include line
  bool upward;
};

class IncludeLayersChecker : public testing::TestWithParam<IncludeCase> {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("citydays-layers-" + std::string(GetParam().name) + "-" + std::to_string(getpid()));
    fs::remove_all(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  void write(const fs::path& relative, const std::string& text) {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative) << text;
  }
  fs::path root_;
};

TEST_P(IncludeLayersChecker, ReportsExactlyTheUpwardIncludes) {
  const IncludeCase& c = GetParam();
  write(c.included, "#pragma once\n");
  write(c.file, std::string("// a file\n#include <vector>\n") + c.spelling + "\nint x;\n");
  const Scan scan = scanTree(root_);
  if (c.upward) {
    ASSERT_EQ(scan.upward.size(), 1u);
    EXPECT_EQ(scan.upward[0].rfind(std::string(c.file) + ":3 includes ", 0), 0u) << scan.upward[0];
  } else {
    EXPECT_TRUE(scan.upward.empty()) << scan.upward[0];
  }
  EXPECT_TRUE(scan.unplanned.empty()) << scan.unplanned[0];
}

const IncludeCase kCases[] = {
    {"GameIncludesDesktop", "game/day/A.cpp", "desktop/Window.h", "#include \"desktop/Window.h\"", true},
    {"GameIncludesApp", "game/day/A.h", "app/Bootstrap.h", "#include \"app/Bootstrap.h\"", true},
    {"KitIncludesDesktop", "kit/path/A.cpp", "desktop/Window.h", "#include <desktop/Window.h>", true},
    {"KitIncludesApp", "kit/path/A.cpp", "app/Bootstrap.h", "#include \"app/Bootstrap.h\"", true},
    {"KitIncludesGame", "kit/path/A.cpp", "game/registry/GameManager.h", "#include \"game/registry/GameManager.h\"", true},
    {"EngineIncludesKit", "engine/core/A.cpp", "kit/path/PathFollower.h", "#include \"kit/path/PathFollower.h\"", true},
    {"EngineIncludesGame", "engine/core/A.h", "game/registry/GameManager.h", "  #  include \"game/registry/GameManager.h\"",
     true},
    {"EngineIncludesGameByARelativePath", "engine/core/A.cpp", "game/registry/GameManager.h",
     "#include \"../../game/registry/GameManager.h\"", true},
    {"DesktopIncludesApp", "desktop/A.cpp", "app/Bootstrap.h", "#include \"app/Bootstrap.h\"", true},
    {"GameIncludesKit", "game/day/A.cpp", "kit/path/PathFollower.h", "#include \"kit/path/PathFollower.h\"", false},
    {"GameIncludesEngine", "game/day/A.cpp", "engine/core/World.h", "#include \"engine/core/World.h\"", false},
    {"DesktopIncludesGame", "desktop/A.cpp", "game/registry/GameManager.h", "#include \"game/registry/GameManager.h\"", false},
    {"AppIncludesDesktop", "app/main.cpp", "desktop/Window.h", "#include \"desktop/Window.h\"", false},
    {"EngineIncludesItsNeighbour", "engine/core/A.cpp", "engine/core/B.h", "#include \"B.h\"", false},
    {"CommentedOutInclude", "engine/core/A.cpp", "game/registry/GameManager.h", "// #include \"game/registry/GameManager.h\"",
     false},
    {"EngineIncludesAGameFileThatIsNotThere", "engine/core/A.cpp", "engine/core/B.h", "#include \"game/Missing.h\"",
     true},
    // The floors inside game/.
    {"PlayerIncludesDay", "game/player/A.cpp", "game/day/GamePlayScript.h", "#include \"game/day/GamePlayScript.h\"",
     true},
    {"CityIncludesPlayer", "game/city/A.cpp", "game/player/B.h", "#include \"game/player/B.h\"", true},
    {"CoreIncludesTheRegistry", "game/core/A.h", "game/registry/GameManager.h",
     "#include \"game/registry/GameManager.h\"", true},
    {"ChannelIncludesAFeature", "game/channel/A.cpp", "game/results/B.h", "#include \"game/results/B.h\"", true},
    {"TheRegistryHeaderIncludesAFeature", "game/registry/GameManager.h", "game/city/PoliceContainer.h",
     "#include \"game/city/PoliceContainer.h\"", true},
    {"AFeatureIncludesTheComponentList", "game/day/A.cpp", "game/registerGameComponents.h",
     "#include \"game/registerGameComponents.h\"", true},
    {"AFeatureIncludesAFeatureBySpellingItBeside", "game/city/A.cpp", "game/day/B.h", "#include \"../day/B.h\"", true},
    {"DayIncludesPlayer", "game/day/A.cpp", "game/player/B.h", "#include \"game/player/B.h\"", false},
    {"AFeatureIncludesTheRegistryHeader", "game/city/A.cpp", "game/registry/GameManager.h",
     "#include \"game/registry/GameManager.h\"", false},
    {"TheRegistrySourceIncludesAFeature", "game/registry/GameManager.cpp", "game/frontend/B.h",
     "#include \"game/frontend/B.h\"", false},
    {"AFeatureIncludesCoreAndChannel", "game/frontend/A.cpp", "game/channel/B.h", "#include \"game/channel/B.h\"",
     false},
    {"TheComponentListIncludesAFeature", "game/registerGameComponents.cpp", "game/frontend/B.h",
     "#include \"game/frontend/B.h\"", false},
};

TEST(IncludeLayersFloors, AFolderOfGameThePlanDoesNotNameIsReported) {
  const fs::path root = fs::temp_directory_path() / ("citydays-layers-unplanned-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "game" / "extras");
  fs::create_directories(root / "game" / "day");
  std::ofstream(root / "game" / "extras" / "A.cpp") << "int a;\n";
  std::ofstream(root / "game" / "day" / "B.cpp") << "int b;\n";
  const Scan scan = scanTree(root);
  fs::remove_all(root);
  EXPECT_EQ(scan.unplanned, std::vector<std::string>{"game/extras/A.cpp"});
  EXPECT_TRUE(scan.upward.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, IncludeLayersChecker, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<IncludeCase>& info) { return std::string(info.param.name); });

}  // namespace
