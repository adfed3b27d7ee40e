#pragma once
// The scheduler of a world's timed routines (engine/time/Routine.h): it starts them, resumes the
// ones whose wait is over once a frame (phase 5 of the frame, engine/README.md), and ends them
// with their owner.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace engine {

class Behaviour;
class Log;

// Drives every waiting routine of a world once a frame, after the every-frame calls.
class RoutineScheduler {
 public:
  RoutineScheduler(const Time& time, Log& log) : time_(time), log_(log) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Takes the coroutine, links it to `owner` (and to the routine awaiting it, if any) and runs
  // it to its first wait.
  RoutineHandle start(Behaviour& owner, RoutineCoroutine coroutine, RoutinePromise* parent = nullptr);
  // Ends one routine of `owner` (no-op when it already ended).
  void stop(Behaviour& owner, RoutineHandle handle);
  // Ends every routine of `owner`; used on deactivation and destruction.
  void stopAll(Behaviour& owner);

  void runFrame();

  // Takes the time of the frame that has just begun. The routines waiting by then are the ones
  // runFrame looks at; a routine that begins waiting later in the frame is first looked at in the
  // next one, which is what makes every wait last at least one frame.
  void beginFrame() {
    now_ = time_.time();
    waitingAtFrameStart_ = queue_.size();
  }
  // Starts `child` on behalf of `parent`; when it ends at once, `parent.child` is empty after.
  void startChild(RoutinePromise& parent, RoutineCoroutine child);
  // Between frames: routines waiting for a later frame, and routines started that have not
  // ended (returned, stopped, or ended with their object). Neither counts a stopped routine
  // whose frame is still to be freed.
  std::size_t waitingCount() const;
  std::size_t liveCount() const { return live_; }

 private:
  double refuseNaNWait(const RoutinePromise& p);
  bool settle(RoutinePromise& p);
  int readyOther(RoutinePromise& p, double t);
  void resume(RoutinePromise& p);
  void cancel(RoutinePromise& p);
  void unlinkFromOwner(RoutinePromise& p);
  // Frees a routine that has finished or was cancelled, then wakes a parent awaiting it.
  void retire(RoutinePromise& p);

  const Time& time_;
  Log& log_;
  double now_ = 0.0;
  std::size_t waitingAtFrameStart_ = 0;   // the front of queue_ that runFrame looks at
  std::vector<RoutinePromise*> queue_;    // waiting, in the order they began to
  std::vector<RoutinePromise*> current_;  // being run by runFrame
  // Records come from blocks of their own rather than from the heap one by one, so that the
  // coroutine frames of routines started together lie side by side.
  RoutineRecord* newRecord();
  void freeRecord(RoutineRecord* r);
  std::vector<std::unique_ptr<RoutineRecord[]>> recordBlocks_;
  RoutineRecord* freeRecords_ = nullptr;
  std::uint64_t nextId_ = 1;
  std::size_t live_ = 0;
};

}  // namespace engine
