#pragma once
// A piece of work that finishes over several frames (a scene load, a download). Routines await
// it with `co_await *operation` or `co_await wait(operation)`.
#include <memory>
#include <string>

#include "engine/time/Routine.h"

namespace engine {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // Empty on success.
  const std::string& error() const { return error_; }

  // A scene load can stop short of its last step: while held, the scene is read (`isReady()`)
  // but does not replace the current one until the hold is released. A loading screen holds
  // it to show its bar full before the screen goes.
  void holdActivation(bool hold) { held_ = hold; }
  bool activationHeld() const { return held_; }
  bool isReady() const { return ready_ || done_; }

  void setProgress(float p) { progress_ = p; }
  void markReady() { ready_ = true; }
  void finish(std::string error = {}) {
    error_ = std::move(error);
    progress_ = 1.0f;
    done_ = true;
  }

 private:
  float progress_ = 0.0f;
  bool done_ = false;
  bool held_ = false;
  bool ready_ = false;
  std::string error_;
};

inline WaitUntil wait(std::shared_ptr<AsyncOperation> op) {
  return until([op = std::move(op)] { return !op || op->isDone(); });
}
inline WaitUntil operator co_await(AsyncOperation& op) {
  return until([&op] { return op.isDone(); });
}

}  // namespace engine
