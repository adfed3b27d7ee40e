#include "engine/core/WorldLocals.h"

#include <atomic>

namespace engine {

std::size_t WorldLocals::nextId() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1);
}

void WorldLocals::clear() {
  // A value's destructor may still read another value made before it.
  while (!order_.empty()) {
    const std::size_t id = order_.back();
    order_.pop_back();
    slots_[id].reset();
  }
  slots_.clear();
}

}  // namespace engine
