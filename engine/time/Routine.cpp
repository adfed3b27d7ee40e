#include "engine/time/Routine.h"

#include "engine/time/RoutineScheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void RoutinePromise::unhandled_exception() noexcept {
  // Only a started routine runs, so it has its record.
  if (record) record->exception = std::current_exception();
}

bool Routine::ChildAwaiter::await_suspend(RoutineCoroutine parent) {
  RoutinePromise& p = parent.promise();
  if (!p.record) {
    child.destroy();
    return false;
  }
  RoutineCoroutine c = child;
  child = {};
  // The child runs at once; when it is still waiting afterwards, the parent stays suspended
  // until the child's end resumes it.
  p.record->scheduler->startChild(p, c);
  return p.record->child != nullptr || p.cancelled;
}

}  // namespace engine
