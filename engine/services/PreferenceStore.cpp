/*
 * Groups preference writes into all-or-nothing changes, queues damage reports until someone
 * listens, and implements the in-memory store. The base class drives each outermost change through
 * beginChange, then commitChange or rollbackChange, which the concrete store supplies. The
 * in-memory store does this by copying both of its maps at the start and putting them back on
 * rollback.
 */
#include "engine/services/PreferenceStore.h"

#include <algorithm>

namespace engine {

bool PreferenceStore::change(const std::function<void()>& writes) {
  if (changeDepth_ > 0) {
    writes();
    return true;  // the outer change says whether it was stored
  }
  beginChange();
  changeDepth_ = 1;
  try {
    writes();
  } catch (...) {
    // Reset before the rollback, so the next change opens its own instead of joining one that has
    // ended.
    changeDepth_ = 0;
    rollbackChange();
    throw;
  }
  changeDepth_ = 0;
  return commitChange();
}

void PreferenceStore::onDamage(std::function<void(const std::string&)> listener) {
  damageListener_ = std::move(listener);
  // An empty listener leaves the queued lines waiting for a real one.
  if (!damageListener_) return;
  std::vector<std::string> early = std::move(damageBeforeListener_);
  damageBeforeListener_.clear();
  for (const auto& line : early) damageListener_(line);
}

void PreferenceStore::reportDamage(const std::string& line) {
  if (damageListener_) damageListener_(line);
  else damageBeforeListener_.push_back(line);
}

void MemoryPreferenceStore::beginChange() {
  savedInts_ = ints_;
  savedStrings_ = strings_;
}

bool MemoryPreferenceStore::commitChange() {
  // Counts outermost changes that completed; nested or rolled-back ones add nothing.
  ++changes_;
  savedInts_.clear();
  savedStrings_.clear();
  return true;
}

void MemoryPreferenceStore::rollbackChange() {
  ints_ = std::move(savedInts_);
  strings_ = std::move(savedStrings_);
  savedInts_.clear();
  savedStrings_.clear();
}

int MemoryPreferenceStore::getInt(std::string_view key, int defaultValue) const {
  auto it = ints_.find(key);
  return it == ints_.end() ? defaultValue : it->second;
}

void MemoryPreferenceStore::setInt(std::string_view key, int value) {
  // A key lives in one map at a time: after setString("a", "x"), setInt("a", 1) leaves only the 1,
  // and getString("a") gives its default.
  strings_.erase(std::string(key));
  ints_[std::string(key)] = value;
}

std::string MemoryPreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
  auto it = strings_.find(key);
  return it == strings_.end() ? std::string(defaultValue) : it->second;
}

void MemoryPreferenceStore::setString(std::string_view key, std::string_view value) {
  ints_.erase(std::string(key));
  strings_[std::string(key)] = std::string(value);
}

bool MemoryPreferenceStore::hasKey(std::string_view key) const {
  return ints_.count(key) != 0 || strings_.count(key) != 0;
}

void MemoryPreferenceStore::deleteKey(std::string_view key) {
  ints_.erase(std::string(key));
  strings_.erase(std::string(key));
}

void MemoryPreferenceStore::deleteAll() {
  ints_.clear();
  strings_.clear();
}

std::vector<PreferenceEntry> MemoryPreferenceStore::entries() const {
  std::vector<PreferenceEntry> out;
  for (const auto& [key, value] : ints_) out.push_back({key, value});
  for (const auto& [key, value] : strings_) out.push_back({key, value});
  // Each map is sorted by itself, but the joined list is not: ints b, d and string c arrive as b,
  // d, c.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  return out;
}

}  // namespace engine
