#include "engine/time/RoutineScheduler.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
std::string describeException(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown exception";
  }
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (RoutinePromise* p : queue_) {
    RoutinePromise* cur = p;
    while (cur) {
      RoutinePromise* parent = cur->parent;
      unlinkFromOwner(*cur);
      cur->handle().destroy();
      cur = parent;
    }
  }
}

double RoutineScheduler::now() const { return time_.time(); }
std::uint64_t RoutineScheduler::frame() const { return time_.frameCount(); }

RoutineHandle RoutineScheduler::start(Behaviour& owner, RoutineCoroutine coroutine) {
  RoutinePromise& p = coroutine.promise();
  p.scheduler = this;
  p.owner = &owner;
  p.id = nextId_++;
  p.nextInOwner = owner.routines_.head;
  if (owner.routines_.head) owner.routines_.head->prevInOwner = &p;
  owner.routines_.head = &p;
  ++owner.routines_.count;
  ++live_;
  RoutineHandle handle{p.id};
  resume(p);
  return handle;
}

void RoutineScheduler::stop(Behaviour& owner, RoutineHandle handle) {
  for (RoutinePromise* p = owner.routines_.head; p; p = p->nextInOwner) {
    if (p->id == handle.id) {
      cancel(*p);
      return;
    }
  }
}

void RoutineScheduler::stopAll(Behaviour& owner) {
  while (owner.routines_.head) cancel(*owner.routines_.head);
}

void RoutineScheduler::enqueue(RoutinePromise& p) {
  if (p.cancelled) return;  // the routine is retired as soon as it suspends
  p.waitFrame = frame();
  p.queued = true;
  queue_.push_back(&p);
}

double RoutineScheduler::wakeTimeAfter(float duration, const RoutinePromise& p) {
  if (std::isnan(duration)) {
    log_.error("Routine of '" + (p.owner ? p.owner->gameObject().name() : std::string("?")) +
               "' waited NaN seconds; it waits one frame instead");
    duration = 0.0f;
  }
  return now() + static_cast<double>(duration);
}

void RoutineScheduler::startChild(RoutinePromise& parent, RoutineCoroutine child) {
  if (parent.cancelled || !parent.owner) {
    child.destroy();
    return;
  }
  RoutinePromise& c = child.promise();
  c.parent = &parent;
  parent.child = &c;
  parent.wait = RoutineWait::Child;
  start(*parent.owner, child);
}

void RoutineScheduler::runFrame() {
  current_.swap(queue_);
  queue_.clear();
  const double t = now();
  const std::uint64_t f = frame();
  for (RoutinePromise* p : current_) {
    p->queued = false;
    if (p->cancelled) {
      --cancelledWaiting_;
      retire(*p);
      continue;
    }
    bool ready = p->waitFrame < f;
    if (ready) {
      switch (p->wait) {
        case RoutineWait::Time:
          ready = t >= p->wakeTime;
          break;
        case RoutineWait::Predicate:
          try {
            ready = p->predicate();
          } catch (...) {
            p->exception = std::current_exception();
            retire(*p);
            continue;
          }
          break;
        default:
          break;
      }
    }
    if (!ready) {
      p->queued = true;
      queue_.push_back(p);
      continue;
    }
    p->predicate = nullptr;
    resume(*p);
  }
  current_.clear();
}

void RoutineScheduler::resume(RoutinePromise& p) {
  p.running = true;
  p.wait = RoutineWait::None;
  p.handle().resume();
  p.running = false;
  if (p.handle().done() || (p.cancelled && !p.queued && !p.child)) retire(p);
}

void RoutineScheduler::cancel(RoutinePromise& p) {
  if (p.cancelled) return;
  p.cancelled = true;
  --live_;  // it has ended; its frame goes when it is next reached (it may be running right now)
  if (p.queued) ++cancelledWaiting_;
  unlinkFromOwner(p);
  if (p.child) cancel(*p.child);
}

void RoutineScheduler::unlinkFromOwner(RoutinePromise& p) {
  if (!p.owner) return;
  RoutineList& list = p.owner->routines_;
  if (p.prevInOwner) p.prevInOwner->nextInOwner = p.nextInOwner;
  else list.head = p.nextInOwner;
  if (p.nextInOwner) p.nextInOwner->prevInOwner = p.prevInOwner;
  p.prevInOwner = p.nextInOwner = nullptr;
  --list.count;
  p.owner = nullptr;
}

void RoutineScheduler::retire(RoutinePromise& first) {
  RoutinePromise* cur = &first;
  while (cur) {
    RoutinePromise* parent = cur->parent;
    if (cur->exception && cur->owner) {
      log_.error("Routine of '" + cur->owner->gameObject().name() +
                 "' stopped by an exception: " + describeException(cur->exception));
    }
    unlinkFromOwner(*cur);
    if (!cur->cancelled) --live_;
    cur->handle().destroy();
    if (!parent) return;
    parent->child = nullptr;
    // A parent still inside its own await (the child ended at once) goes on by itself.
    if (parent->running) return;
    if (parent->cancelled) {
      cur = parent;
      continue;
    }
    parent->running = true;
    parent->wait = RoutineWait::None;
    parent->handle().resume();
    parent->running = false;
    if (parent->handle().done() || (parent->cancelled && !parent->queued && !parent->child)) {
      cur = parent;
      continue;
    }
    return;
  }
}

}  // namespace engine
