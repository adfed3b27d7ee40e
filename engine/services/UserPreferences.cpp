// Where the player's preference store lives, and opening it there with a fallback to memory.
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/services/SqlitePreferenceStore.h"

namespace engine {
namespace {

// Stands in for a store whose file could not be opened: the game plays on with its values in
// memory, and every save says they are not on disk, so a won day tells the player so.
class UnopenedPreferenceStore : public MemoryPreferenceStore {
 public:
  UnopenedPreferenceStore(Log& log, std::string why) : log_(log), why_(std::move(why)) {}
  bool save() override {
    MemoryPreferenceStore::save();
    log_.error("preferences: not saved, " + why_ + "; progress is kept in memory for this run only");
    return false;
  }

 private:
  Log& log_;
  std::string why_;
};

}  // namespace

std::optional<std::filesystem::path> userPreferencesDir(const std::optional<std::filesystem::path>& dir) {
  if (dir && !dir->empty()) return *dir;
  if (const char* env = std::getenv("CITYDAYS_PREFS_DIR"); env && *env) return std::filesystem::path(env);
  // Relative values of XDG_DATA_HOME are to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / "citydays";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "citydays";
  return std::nullopt;
}

std::unique_ptr<PreferenceStore> openUserPreferences(const std::optional<std::filesystem::path>& dir, Log& log) {
  std::optional<std::filesystem::path> folder = userPreferencesDir(dir);
  if (!folder) {
    log.error("preferences: no folder for them (give --prefs DIR or set CITYDAYS_PREFS_DIR or HOME); "
              "progress is kept in memory for this run only");
    return std::make_unique<UnopenedPreferenceStore>(log, "there is no folder for them");
  }
  std::filesystem::path file = *folder / SqlitePreferenceStore::kFileName;
  if (auto store = SqlitePreferenceStore::open(file, log)) return store;
  log.error("preferences '" + file.string() + "': not available; progress is kept in memory for this run only");
  return std::make_unique<UnopenedPreferenceStore>(log, "'" + file.string() + "' could not be opened");
}

}  // namespace engine
