/*
 * Keeps descriptions of destroyed objects in one process-wide list, so that dereferencing a Ref to
 * one can end the program with a message naming it. Descriptions come in through noteDestroyed as
 * targets die, and badDereference looks them up by life token before it aborts. The list, its
 * prune limit and the recording switch share one mutex.
 */
#include "engine/core/Ref.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct DestroyedObjects {
  std::mutex mutex;
  // Pruned of tokens nobody holds any more whenever the list has doubled.
  std::vector<std::pair<std::weak_ptr<LifeToken>, std::string>> entries;
  std::size_t pruneAt = 64;
#ifndef NDEBUG
  bool naming = true;
#else
  bool naming = false;
#endif
};

DestroyedObjects& destroyed() {
  static DestroyedObjects d;
  return d;
}

}  // namespace

void setNameDestroyedObjects(bool on) {
  std::lock_guard lock(destroyed().mutex);
  destroyed().naming = on;
}

bool namesDestroyedObjects() {
  std::lock_guard lock(destroyed().mutex);
  return destroyed().naming;
}

void noteDestroyed(const std::shared_ptr<LifeToken>& token, std::string description) {
  DestroyedObjects& d = destroyed();
  std::lock_guard lock(d.mutex);
  if (!d.naming || !token) return;
  // If 40 of 64 entries are still held, the next prune waits for 80 entries; if 20 are, it waits
  // for 64 again.
  if (d.entries.size() >= d.pruneAt) {
    std::erase_if(d.entries, [](const auto& e) { return e.first.expired(); });
    d.pruneAt = std::max<std::size_t>(64, d.entries.size() * 2);
  }
  d.entries.emplace_back(token, std::move(description));
}

namespace detail {

void badDereference(const LifeToken* token) {
  std::string what = "an empty Ref was dereferenced";
  if (token) {
    what = "a Ref was dereferenced after its target was destroyed";
    DestroyedObjects& d = destroyed();
    std::lock_guard lock(d.mutex);
    // The Ref being dereferenced holds the token, so its entry cannot have expired.
    const auto it = std::find_if(d.entries.begin(), d.entries.end(), [&](const auto& e) {
      // An expired entry locks to null, so a new token at a reused address cannot match an old
      // entry.
      const auto held = e.first.lock();
      return held && held.get() == token;
    });
    what += it != d.entries.end() ? ": " + it->second : " (its name was not kept)";
  }
  std::fprintf(stderr, "engine: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace detail

}  // namespace engine
