#pragma once
// The persistent key-value store of the player's progress and settings.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One stored key and its value, as entries() lists them.
struct PreferenceEntry {
  std::string key;
  std::variant<int, std::string> value;
  bool operator==(const PreferenceEntry&) const = default;
};

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual void setInt(std::string_view key, int value) = 0;
  virtual std::string getString(std::string_view key, std::string_view defaultValue = "") const = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  virtual bool hasKey(std::string_view key) const = 0;
  virtual void deleteKey(std::string_view key) = 0;
  // Forgets every key (a logout clears the player's data).
  virtual void deleteAll() = 0;
  // Makes every write so far durable on disk.
  virtual void save() = 0;
  // Every key with its value, in key order (a recorded run starts from these).
  virtual std::vector<PreferenceEntry> entries() const = 0;
};

// Keeps values in memory only; for tests and for runs that must not touch the player's data.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  int getInt(std::string_view key, int defaultValue = 0) const override;
  void setInt(std::string_view key, int value) override;
  std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
  void setString(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) const override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  void save() override { ++saves_; }
  std::vector<PreferenceEntry> entries() const override;
  int saveCount() const { return saves_; }

 private:
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, std::string, std::less<>> strings_;
  int saves_ = 0;
};

}  // namespace engine
