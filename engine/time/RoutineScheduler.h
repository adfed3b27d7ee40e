#pragma once
// Drives every waiting routine of a world once a frame, after the every-frame calls.
#include <cstdint>
#include <vector>

#include "engine/time/Routine.h"

namespace engine {

class Log;
class Time;

class RoutineScheduler {
 public:
  RoutineScheduler(const Time& time, Log& log) : time_(time), log_(log) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Takes the coroutine, links it to `owner` and runs it to its first wait.
  RoutineHandle start(Behaviour& owner, RoutineCoroutine coroutine);
  // Ends one routine of `owner` (no-op when it already ended).
  void stop(Behaviour& owner, RoutineHandle handle);
  // Ends every routine of `owner`; used on deactivation and destruction.
  void stopAll(Behaviour& owner);

  void runFrame();

  double now() const;
  std::uint64_t frame() const;
  void enqueue(RoutinePromise& p);
  // Starts `child` on behalf of `parent`; when it ends at once, `parent.child` is empty after.
  void startChild(RoutinePromise& parent, RoutineCoroutine child);

  // The wake-up time of a wait of `duration` scaled seconds begun now.
  double wakeTimeAfter(float duration, const RoutinePromise& p);

  // Routines waiting for a later frame, and routines started that have not ended (returned,
  // stopped, or ended with their object). Neither counts a stopped routine whose frame is
  // still to be freed.
  std::size_t waitingCount() const { return queue_.size() - cancelledWaiting_; }
  std::size_t liveCount() const { return live_; }

 private:
  void resume(RoutinePromise& p);
  void cancel(RoutinePromise& p);
  void unlinkFromOwner(RoutinePromise& p);
  // Frees a routine that has finished or was cancelled, then wakes a parent awaiting it.
  void retire(RoutinePromise& p);

  const Time& time_;
  Log& log_;
  std::vector<RoutinePromise*> queue_;
  std::vector<RoutinePromise*> current_;
  std::uint64_t nextId_ = 1;
  std::size_t live_ = 0;
  std::size_t cancelledWaiting_ = 0;
};

}  // namespace engine
