#pragma once
// The world's live components, by the type they are looked up as, so that findObjectOfType and
// findObjectsOfType cost what they return instead of a walk over every object.
//
// A list for a type is built the first time that type is looked up, from the list of every
// component, and is kept from then on: a component joins the lists whose type it is when it is
// added, and leaves them when it is destroyed. Each list is in the order a walk over the objects
// would meet its components (objects in creation order, then each object's components in
// order). Whether an object is active, or a component queued for destruction, is asked at lookup
// time, so activation changes need no bookkeeping here.
#include <cstdint>
#include <vector>

#include "engine/core/ComponentType.h"

namespace engine {

class ComponentIndex {
 public:
  // Where a component stands in the order of a walk over the objects.
  struct Key {
    std::uint64_t object = 0;
    std::uint64_t component = 0;
    bool operator<(const Key& o) const { return object != o.object ? object < o.object : component < o.component; }
    bool operator==(const Key& o) const { return object == o.object && component == o.component; }
  };
  struct Entry {
    Key key;
    Component* component;  // nullptr once destroyed, until the list is compacted
  };

  void added(Component& c, Key key);
  void removed(Component& c, Key key);

  // Every live component that is a T, in walk order; entries may be empty (skip them).
  template <class T>
  const std::vector<Entry>& of() {
    const std::uint32_t key = lookupKeyOf<T>();
    if (key >= lists_.size()) lists_.resize(key + 1);
    List& list = lists_[key];
    if (!list.built) build(list, [](Component* c) { return componentAs<T>(c) != nullptr; });
    return list.entries;
  }

 private:
  struct List {
    bool built = false;
    bool (*matches)(Component*) = nullptr;
    std::vector<Entry> entries;
    std::size_t holes = 0;
  };
  void build(List& list, bool (*matches)(Component*));
  static void insert(List& list, Component& c, Key key);
  static void erase(List& list, Key key);

  List all_;                 // every live component
  std::vector<List> lists_;  // by lookup key; only the looked-up types are built
};

}  // namespace engine
