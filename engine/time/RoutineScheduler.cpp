#include "engine/time/RoutineScheduler.h"

#include <exception>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ExceptionText.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/time/Time.h"

namespace engine {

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

double RoutineScheduler::refuseNaNWait(const RoutinePromise& p) {
  log_.error("Routine of '" + (p.owner ? p.owner->gameObject().name() : std::string("?")) +
             "' waited NaN seconds; it waits one frame instead");
  return now_;
}

void RoutineScheduler::startChild(RoutinePromise& parent, RoutineCoroutine child) {
  if (parent.cancelled || !parent.owner) {
    child.destroy();
    return;
  }
  RoutinePromise& c = child.promise();
  c.parent = &parent;
  parent.child = &c;
  start(*parent.owner, child);
  // Only a child that is still running makes the parent wait; one that ended at once left the
  // parent's wait empty, which tells retire() that the parent goes on by itself.
  if (parent.child) parent.wait = RoutineWait::Child;
}

namespace {
// A wait the scheduler can keep as it is: the routine suspended in seconds(), nextFrame() or
// until(). One that was stopped meanwhile is kept too: like every stopped routine, its frame
// goes when the queue next reaches it.
inline bool plainWait(const RoutinePromise& p) { return static_cast<std::uint8_t>(p.wait) - 1u < 3u; }
}  // namespace

// What becomes of a routine that has just given control back, when it is not a plain wait: it
// ended, it awaits a child, it was stopped, or it asked for NaN seconds.
bool RoutineScheduler::settle(RoutinePromise& p) {
  if (p.handle().done()) {
    retire(p);
    return false;
  }
  switch (p.wait) {
    case RoutineWait::Child:  // the child's end wakes it, or ends it when it was stopped
      if (!p.child) retire(p);  // stopped, and the child already went
      return false;
    case RoutineWait::None:  // stopped while it ran, and suspended on the way out
      retire(p);
      return false;
    default:
      if (p.cancelled) {
        retire(p);
        return false;
      }
      if (p.wait == RoutineWait::NaNTime) {
        p.wakeTime = refuseNaNWait(p);
        p.wait = RoutineWait::Time;
      }
      return true;
  }
}

void RoutineScheduler::resume(RoutinePromise& p) {
  p.wait = RoutineWait::None;
  p.handle().resume();
  if (plainWait(p) || settle(p)) queue_.push_back(&p);
}

std::size_t RoutineScheduler::waitingCount() const {
  std::size_t n = 0;
  for (const RoutinePromise* p : queue_) n += p->cancelled ? 0 : 1;
  return n;
}

// Whether a queued routine that is not a live time wait may go on now: 1 yes, 0 not yet, -1 it
// was retired instead.
int RoutineScheduler::readyOther(RoutinePromise& p, double t, std::uint64_t f) {
  if (p.cancelled) {
    retire(p);
    return -1;
  }
  if (p.waitFrame >= f) return 0;
  switch (p.wait) {
    case RoutineWait::Time:
      return t >= p.wakeTime;
    case RoutineWait::Predicate:
      try {
        return (*p.predicate)() ? 1 : 0;
      } catch (...) {
        p.exception = std::current_exception();
        retire(p);
        return -1;
      }
    default:
      return 1;
  }
}

void RoutineScheduler::runFrame() {
  beginFrame();
  // Routines that wait again keep their place in `current_`; routines that begin waiting
  // elsewhere meanwhile (started, or woken by a child's end) go to `queue_` and follow them.
  current_.swap(queue_);
  const double t = now_;
  const std::uint64_t f = frame_;
  RoutinePromise** const list = current_.data();
  std::size_t kept = 0;
  for (std::size_t i = 0, n = current_.size(); i < n; ++i) {
    RoutinePromise* p = list[i];
    bool ready;
    if (p->wait == RoutineWait::Time && !p->cancelled) [[likely]] {
      ready = p->waitFrame < f && t >= p->wakeTime;
    } else {
      const int r = readyOther(*p, t, f);
      if (r < 0) continue;
      ready = r != 0;
    }
    if (ready) {
      p->wait = RoutineWait::None;
      p->handle().resume();
      if (!plainWait(*p) && !settle(*p)) [[unlikely]]
        continue;
    }
    if (kept != i) list[kept] = p;  // nothing to move while no routine has left
    ++kept;
  }
  current_.resize(kept);
  if (!queue_.empty()) current_.insert(current_.end(), queue_.begin(), queue_.end());
  queue_.swap(current_);
  current_.clear();
}

void RoutineScheduler::cancel(RoutinePromise& p) {
  if (p.cancelled) return;
  p.cancelled = true;
  --live_;  // it has ended; its frame goes when it is next reached (it may be running right now)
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
                 "' stopped by an exception: " + exceptionText(cur->exception));
    }
    unlinkFromOwner(*cur);
    if (!cur->cancelled) --live_;
    cur->handle().destroy();
    if (!parent) return;
    parent->child = nullptr;
    // A parent still inside its own await (the child ended at once) goes on by itself.
    if (parent->wait != RoutineWait::Child) return;
    if (parent->cancelled) {
      cur = parent;
      continue;
    }
    resume(*parent);
    return;
  }
}

}  // namespace engine
