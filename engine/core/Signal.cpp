#include "engine/core/Signal.h"

namespace engine {

bool Connection::connected() const {
  const auto slot = slot_.lock();
  return slot && slot->live();
}

void Connection::disconnect() {
  // The signal erases the subscriber the next time it changes its list or finishes a call.
  if (const auto slot = slot_.lock()) slot->connected = false;
  slot_.reset();
}

}  // namespace engine
