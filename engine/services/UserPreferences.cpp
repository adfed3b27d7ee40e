// Where the player's preference store lives, and opening it there with a fallback to memory.
#include <cstdlib>

#include "engine/services/SqlitePreferenceStore.h"

namespace engine {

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
    return std::make_unique<MemoryPreferenceStore>();
  }
  std::filesystem::path file = *folder / SqlitePreferenceStore::kFileName;
  if (auto store = SqlitePreferenceStore::open(file, log)) return store;
  log.error("preferences '" + file.string() + "': not available; progress is kept in memory for this run only");
  return std::make_unique<MemoryPreferenceStore>();
}

}  // namespace engine
