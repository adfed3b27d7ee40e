#pragma once
// The player's preferences in a small SQLite database.
//
// Every write is one committed transaction in a write-ahead log, so a write that has returned
// survives the process being killed a moment later; a change() of several keys is one
// transaction. save() checkpoints the log into the database file and syncs it and its folder,
// so the data also survives the machine losing power.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/Log.h"
#include "engine/services/PreferenceStore.h"

namespace engine {

class SqlitePreferenceStore : public PreferenceStore {
 public:
  // The database's name inside the preferences folder.
  static constexpr std::string_view kFileName = "preferences.sqlite3";

  // Opens (or creates) the database at `file`, creating its folder if needed. On failure writes an
  // error line naming the path and returns null. `log` must outlive the store.
  static std::unique_ptr<SqlitePreferenceStore> open(const std::filesystem::path& file, Log& log);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  int getInt(std::string_view key, int defaultValue = 0) const override;
  void setInt(std::string_view key, int value) override;
  std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
  void setString(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) const override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  bool save() override;
  std::vector<PreferenceEntry> entries() const override;

  const std::filesystem::path& path() const;

 protected:
  void beginChange() override;
  bool commitChange() override;
  void rollbackChange() override;

 private:
  struct Impl;
  explicit SqlitePreferenceStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The folder the player's preferences live in: `dir` when given (the --prefs flag), else the
// CITYDAYS_PREFS_DIR environment variable, else $XDG_DATA_HOME/citydays, else
// ~/.local/share/citydays. Empty when none of these can be worked out (no HOME).
std::optional<std::filesystem::path> userPreferencesDir(const std::optional<std::filesystem::path>& dir);

// Opens the player's preference store in userPreferencesDir(dir). When that fails the error line
// names the path and a memory store stands in, so the game still runs (without keeping progress).
std::unique_ptr<PreferenceStore> openUserPreferences(const std::optional<std::filesystem::path>& dir, Log& log);

}  // namespace engine
