#pragma once
// Timed routines: C++20 coroutines owned by a behaviour and driven by the engine between
// frames. Inside one:
//   co_await seconds(2.0f);      // scaled game time
//   co_await nextFrame();
//   co_await until([&] { return done; });
//   co_await operation;          // any AsyncOperation (scene load, download)
//   co_await otherRoutine();     // runs a nested routine to its end
// Every wait lasts at least until the next frame.
//
// The scheduler that drives them is in engine/time/RoutineScheduler.h. The waits only write
// down what they wait for in the routine's promise, so they compile inline without it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/time/Time.h"

namespace engine {

class Behaviour;
class Log;
class RoutineScheduler;
class AsyncOperation;
struct RoutinePromise;

// The intrusive list of the routines one behaviour owns.
struct RoutineList {
  RoutinePromise* head = nullptr;
  std::size_t count = 0;
};

// Time, Frame and Predicate are the waits the scheduler queues as they are; the others need a
// look first (see RoutineScheduler::settle).
enum class RoutineWait : std::uint8_t { None, Time, Frame, Predicate, Child, NaNTime };

// What the scheduler keeps of a started routine apart from its wait. It is read when a routine
// starts, is stopped or ends, never on an ordinary resume, so it lives outside the coroutine
// frame: the smaller the frame, the fewer cache lines a frame's worth of resumes walks through.
struct RoutineRecord {
  RoutineScheduler* scheduler = nullptr;
  Behaviour* owner = nullptr;  // empty once it has ended or been stopped
  RoutinePromise* prevInOwner = nullptr;
  RoutinePromise* nextInOwner = nullptr;
  RoutinePromise* parent = nullptr;  // the routine awaiting this one
  RoutinePromise* child = nullptr;   // the routine this one awaits
  std::uint64_t id = 0;
  std::exception_ptr exception;
  RoutineRecord* nextFree = nullptr;  // while it waits in the scheduler's pool
};

struct RoutinePromise {
  class Routine get_return_object() noexcept;
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept;

  std::coroutine_handle<RoutinePromise> handle() {
    return std::coroutine_handle<RoutinePromise>::from_promise(*this);
  }

  // Read on every resume, next to the frame's own resume pointer.
  union {
    // For a time wait. The scheduler sets it to the frame's time before each resume, and
    // seconds() adds its duration: the wait reads nothing but its own promise.
    double wakeTime = 0.0;
    const std::function<bool()>* predicate;  // for until(); lives in the awaiter, in the frame
  };
  RoutineWait wait = RoutineWait::None;  // None while it runs
  bool cancelled = false;
  RoutineRecord* record = nullptr;  // from the start on; owned by the scheduler
};

using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;

// What a routine function returns. Owns the coroutine until it is started.
class Routine {
 public:
  using promise_type = RoutinePromise;

  Routine() = default;
  explicit Routine(RoutineCoroutine h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  RoutineCoroutine release() {
    auto h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a routine runs it as a child of the awaiting routine, with the same owner.
  struct ChildAwaiter {
    RoutineCoroutine child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(RoutineCoroutine parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

 private:
  RoutineCoroutine handle_;
};

inline Routine RoutinePromise::get_return_object() noexcept { return Routine(handle()); }

// Identifies a started routine for stopRoutine; stays safe after the routine ended.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

struct WaitSeconds {
  float duration;
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineCoroutine h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineCoroutine h) const noexcept;
  void await_resume() const noexcept {}
};

// The predicate is first asked on the next frame, so even a condition that already holds
// waits a frame, like every other wait.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineCoroutine h) const noexcept;
  void await_resume() const noexcept {}
};

inline WaitSeconds seconds(float s) { return WaitSeconds{s}; }
inline WaitNextFrame nextFrame() { return {}; }
inline WaitUntil until(std::function<bool()> predicate) { return WaitUntil{std::move(predicate)}; }

// A wait only writes down what it waits for, so that a routine which waits again right away
// is kept in the queue without a second look.
inline void WaitSeconds::await_suspend(RoutineCoroutine h) const noexcept {
  RoutinePromise& p = h.promise();
  p.wakeTime += static_cast<double>(duration);
  p.wait = duration == duration ? RoutineWait::Time : RoutineWait::NaNTime;
}

inline void WaitNextFrame::await_suspend(RoutineCoroutine h) const noexcept {
  h.promise().wait = RoutineWait::Frame;
}

inline void WaitUntil::await_suspend(RoutineCoroutine h) const noexcept {
  RoutinePromise& p = h.promise();
  p.wait = RoutineWait::Predicate;
  p.predicate = &predicate;
}

}  // namespace engine
