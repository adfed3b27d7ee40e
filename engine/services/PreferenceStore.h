#pragma once
// The persistent key-value store of the player's progress and settings.
#include <functional>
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
  // Makes every write so far durable on disk; false (after an error line) when the disk refused
  // some of them. A store that refuses a write keeps its value to read back and writes it again
  // at its next write or save.
  virtual bool save() = 0;
  // Every key with its value, in key order (a recorded run starts from these).
  virtual std::vector<PreferenceEntry> entries() const = 0;

  // Runs `writes` as one change of several keys: afterwards the store holds all of its writes or,
  // when one of them fails or `writes` throws (the exception goes on), none of them; a process
  // killed in the middle leaves none of them either. A change made inside a change joins it.
  // False when the change could not be stored (its values are then kept as a refused write's are).
  bool change(const std::function<void()>& writes);

  // Damage found in the stored data (a value of the wrong type, an empty file taken as new): the
  // store writes an error line and hands the same line to `listener`, so the player can be told.
  // Lines found before a listener was set are handed to it at once.
  void onDamage(std::function<void(const std::string&)> listener);

 protected:
  virtual void beginChange() = 0;
  // False when a write of the change failed and the change was taken back instead.
  virtual bool commitChange() = 0;
  virtual void rollbackChange() = 0;
  void reportDamage(const std::string& line);

 private:
  int changeDepth_ = 0;
  std::function<void(const std::string&)> damageListener_;
  std::vector<std::string> damageBeforeListener_;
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
  bool save() override {
    ++saves_;
    return true;
  }
  std::vector<PreferenceEntry> entries() const override;
  int saveCount() const { return saves_; }
  int changeCount() const { return changes_; }

 protected:
  void beginChange() override;
  bool commitChange() override;
  void rollbackChange() override;

 private:
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, std::string, std::less<>> strings_;
  // The values as they were when the open change began.
  std::map<std::string, int, std::less<>> savedInts_;
  std::map<std::string, std::string, std::less<>> savedStrings_;
  int saves_ = 0;
  int changes_ = 0;
};

}  // namespace engine
