/*
 * Keeps sorted component lists, one of everything and one per looked-up type. Removal blanks an
 * entry but leaves its key, so the order and the binary searches stay valid until the list is
 * compacted.
 */
#include "engine/core/ComponentIndex.h"

#include <algorithm>

namespace engine {

namespace {

bool byKey(const ComponentIndex::Entry& e, const ComponentIndex::Key& k) { return e.key < k; }

}  // namespace

void ComponentIndex::insert(List& list, Component& c, Key key) {
  // Nearly always the newest object: the end of the list.
  if (list.entries.empty() || list.entries.back().key < key) {
    list.entries.push_back({key, &c});
    return;
  }
  auto at = std::lower_bound(list.entries.begin(), list.entries.end(), key, byKey);
  list.entries.insert(at, {key, &c});
}

void ComponentIndex::erase(List& list, Key key) {
  auto at = std::lower_bound(list.entries.begin(), list.entries.end(), key, byKey);
  // An absent or already blanked entry is left alone, so a hole is not counted twice.
  if (at == list.entries.end() || !(at->key == key) || !at->component) return;
  at->component = nullptr;
  // A whole scene going leaves many holes at once; the list closes them when they are half of it.
  if (++list.holes * 2 <= list.entries.size()) return;
  list.entries.erase(std::remove_if(list.entries.begin(), list.entries.end(),
                                    [](const Entry& e) { return e.component == nullptr; }),
                     list.entries.end());
  list.holes = 0;
}

void ComponentIndex::added(Component& c, Key key) {
  insert(all_, c, key);
  // Unbuilt lists can be skipped because build() later fills them from all_.
  for (List& list : lists_)
    if (list.built && list.matches(&c)) insert(list, c, key);
}

void ComponentIndex::removed(Component& c, Key key) {
  erase(all_, key);
  for (List& list : lists_)
    if (list.built && list.matches(&c)) erase(list, key);
}

void ComponentIndex::build(List& list, bool (*matches)(Component*)) {
  list.built = true;
  list.matches = matches;
  list.entries.clear();
  list.holes = 0;
  // Copying from all_ in order gives a sorted list without sorting, and skipping blanks starts it
  // with no holes.
  for (const Entry& e : all_.entries)
    if (e.component && matches(e.component)) list.entries.push_back(e);
}

}  // namespace engine
