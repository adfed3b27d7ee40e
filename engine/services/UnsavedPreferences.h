#pragma once
// Writes of preferences the database refused (a lock held by another process, a full or failing
// disk), kept in memory in their order: the game reads its own values back from here, and the
// store writes them again at its next chance.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class UnsavedPreferences {
 public:
  using Value = std::variant<int, std::string>;

  // What these writes say of a key: nothing (`known` false), its value, or that it was deleted
  // (`known` true, `value` null).
  struct Lookup {
    bool known = false;
    const Value* value = nullptr;
  };

  bool empty() const { return !clearsAll_ && writes_.empty(); }
  void set(std::string_view key, Value value);
  void erase(std::string_view key);
  void clearAll();
  // Puts `later` on top of these writes, as if it had been written after them.
  void append(const UnsavedPreferences& later);
  void forget();

  Lookup find(std::string_view key) const;
  bool clearsAll() const { return clearsAll_; }
  // Every key written since the last clearAll: its value, or null for a delete.
  const std::map<std::string, std::optional<Value>, std::less<>>& writes() const { return writes_; }

 private:
  bool clearsAll_ = false;  // every key was deleted before the writes
  std::map<std::string, std::optional<Value>, std::less<>> writes_;
};

}  // namespace engine
