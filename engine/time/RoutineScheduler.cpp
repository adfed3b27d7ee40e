#include "engine/time/RoutineScheduler.h"

#include <algorithm>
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
      RoutinePromise* parent = cur->record->parent;
      unlinkFromOwner(*cur);
      freeRecord(cur->record);
      cur->handle().destroy();
      cur = parent;
    }
  }
}

RoutineRecord* RoutineScheduler::newRecord() {
  if (!freeRecords_) {
    constexpr std::size_t kBlock = 256;
    recordBlocks_.push_back(std::make_unique<RoutineRecord[]>(kBlock));
    RoutineRecord* block = recordBlocks_.back().get();
    for (std::size_t i = 0; i < kBlock; ++i) block[i].nextFree = i + 1 < kBlock ? &block[i + 1] : nullptr;
    freeRecords_ = block;
  }
  RoutineRecord* r = freeRecords_;
  freeRecords_ = r->nextFree;
  r->nextFree = nullptr;
  return r;
}

void RoutineScheduler::freeRecord(RoutineRecord* r) {
  *r = RoutineRecord{};
  r->nextFree = freeRecords_;
  freeRecords_ = r;
}

RoutineHandle RoutineScheduler::start(Behaviour& owner, RoutineCoroutine coroutine, RoutinePromise* parent) {
  RoutinePromise& p = coroutine.promise();
  RoutineRecord& r = *(p.record = newRecord());
  r.scheduler = this;
  r.owner = &owner;
  r.id = nextId_++;
  r.nextInOwner = owner.routines_.head;
  if (owner.routines_.head) owner.routines_.head->record->prevInOwner = &p;
  owner.routines_.head = &p;
  ++owner.routines_.count;
  ++live_;
  if (parent) {
    r.parent = parent;
    parent->record->child = &p;
  }
  RoutineHandle handle{r.id};
  resume(p);
  return handle;
}

void RoutineScheduler::stop(Behaviour& owner, RoutineHandle handle) {
  for (RoutinePromise* p = owner.routines_.head; p; p = p->record->nextInOwner) {
    if (p->record->id == handle.id) {
      cancel(*p);
      return;
    }
  }
}

void RoutineScheduler::stopAll(Behaviour& owner) {
  while (owner.routines_.head) cancel(*owner.routines_.head);
}

double RoutineScheduler::refuseNaNWait(const RoutinePromise& p) {
  log_.error("Routine of '" + (p.record->owner ? p.record->owner->gameObject().name() : std::string("?")) +
             "' waited NaN seconds; it waits one frame instead");
  return now_;
}

void RoutineScheduler::startChild(RoutinePromise& parent, RoutineCoroutine child) {
  if (parent.cancelled || !parent.record->owner) {
    child.destroy();
    return;
  }
  start(*parent.record->owner, child, &parent);
  // Only a child that is still running makes the parent wait; one that ended at once left the
  // parent's wait empty, which tells retire() that the parent goes on by itself.
  if (parent.record->child) parent.wait = RoutineWait::Child;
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
      if (!p.record->child) retire(p);  // stopped, and the child already went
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
  p.wakeTime = now_;  // what seconds() counts from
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
int RoutineScheduler::readyOther(RoutinePromise& p, double t) {
  if (p.cancelled) {
    retire(p);
    return -1;
  }
  switch (p.wait) {
    case RoutineWait::Time:
      return t >= p.wakeTime;
    case RoutineWait::Predicate:
      try {
        return (*p.predicate)() ? 1 : 0;
      } catch (...) {
        p.record->exception = std::current_exception();
        retire(p);
        return -1;
      }
    default:
      return 1;
  }
}

void RoutineScheduler::runFrame() {
  // Routines that wait again keep their place in `current_`; routines that begin waiting
  // elsewhere meanwhile (started, or woken by a child's end) go to `queue_` and follow them.
  // Those that began waiting after the frame began are carried over without a look. A routine
  // that leaves leaves a hole, closed after the pass, so that the pass itself moves nothing.
  current_.swap(queue_);
  const double t = now_;
  RoutinePromise** const list = current_.data();
  const std::size_t n = current_.size();
  const std::size_t due = waitingAtFrameStart_ < n ? waitingAtFrameStart_ : n;
  std::size_t left = 0;
  for (std::size_t i = 0; i < due; ++i) {
    RoutinePromise* p = list[i];
    bool ready;
    if ((p->wait == RoutineWait::Time) & !p->cancelled) [[likely]] {
      ready = t >= p->wakeTime;
    } else {
      const int r = readyOther(*p, t);
      if (r < 0) {
        list[i] = nullptr;
        ++left;
        continue;
      }
      ready = r != 0;
    }
    if (ready) {
      p->wait = RoutineWait::None;
      p->wakeTime = t;  // what seconds() counts from
      p->handle().resume();
      if (!plainWait(*p) && !settle(*p)) [[unlikely]] {
        list[i] = nullptr;
        ++left;
      }
    }
  }
  if (left) current_.erase(std::remove(current_.begin(), current_.begin() + due, nullptr), current_.begin() + due);
  if (!queue_.empty()) current_.insert(current_.end(), queue_.begin(), queue_.end());
  queue_.swap(current_);
  current_.clear();
  waitingAtFrameStart_ = 0;
}

void RoutineScheduler::cancel(RoutinePromise& p) {
  if (p.cancelled) return;
  p.cancelled = true;
  --live_;  // it has ended; its frame goes when it is next reached (it may be running right now)
  unlinkFromOwner(p);
  if (p.record->child) cancel(*p.record->child);
}

void RoutineScheduler::unlinkFromOwner(RoutinePromise& p) {
  RoutineRecord& r = *p.record;
  if (!r.owner) return;
  RoutineList& list = r.owner->routines_;
  if (r.prevInOwner) r.prevInOwner->record->nextInOwner = r.nextInOwner;
  else list.head = r.nextInOwner;
  if (r.nextInOwner) r.nextInOwner->record->prevInOwner = r.prevInOwner;
  r.prevInOwner = r.nextInOwner = nullptr;
  --list.count;
  r.owner = nullptr;
}

void RoutineScheduler::retire(RoutinePromise& first) {
  RoutinePromise* cur = &first;
  while (cur) {
    RoutinePromise* parent = cur->record->parent;
    if (cur->record->exception && cur->record->owner) {
      log_.error("Routine of '" + cur->record->owner->gameObject().name() +
                 "' stopped by an exception: " + exceptionText(cur->record->exception));
    }
    unlinkFromOwner(*cur);
    if (!cur->cancelled) --live_;
    freeRecord(cur->record);
    cur->handle().destroy();
    if (!parent) return;
    parent->record->child = nullptr;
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
