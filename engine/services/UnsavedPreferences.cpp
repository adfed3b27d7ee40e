/*
 * Folds writes into a clear-all flag and the last outcome per key; the flag counts as older than
 * every entry in the map.
 */
#include "engine/services/UnsavedPreferences.h"

namespace engine {

void UnsavedPreferences::set(std::string_view key, Value value) {
  writes_.insert_or_assign(std::string(key), std::optional<Value>(std::move(value)));
}

void UnsavedPreferences::erase(std::string_view key) {
  if (clearsAll_) writes_.erase(std::string(key));  // gone already with the rest
  else writes_.insert_or_assign(std::string(key), std::optional<Value>());
}

void UnsavedPreferences::clearAll() {
  clearsAll_ = true;
  writes_.clear();
}

void UnsavedPreferences::append(const UnsavedPreferences& later) {
  // `later` holds only entries newer than its clear: {a=1} plus a clear and b=2 leaves b=2.
  if (later.clearsAll_) clearAll();
  for (const auto& [key, value] : later.writes_) {
    if (value) set(key, *value);
    else erase(key);
  }
}

void UnsavedPreferences::forget() {
  clearsAll_ = false;
  writes_.clear();
}

UnsavedPreferences::Lookup UnsavedPreferences::find(std::string_view key) const {
  // Comes before the flag, since a key can be set again after a clear. The pointer leads into the
  // map.
  if (auto it = writes_.find(key); it != writes_.end()) return {true, it->second ? &*it->second : nullptr};
  if (clearsAll_) return {true, nullptr};
  return {};
}

}  // namespace engine
