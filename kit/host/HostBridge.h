#pragma once
// Calls into the host application: a method of the host activity, named by the command, with
// one string argument. Implementations: JniHostBridge (an Android-style host in a JVM) and
// HostSimulator (the desktop stand-in). Calls are made on the main thread.
#include <string>
#include <string_view>

namespace kit {

struct HostCallResult {
  std::string error;  // empty when the host method ran
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

class HostBridge {
 public:
  virtual ~HostBridge() = default;
  // The host method runs synchronously inside the call; a failure (no such method, an exception
  // in the host) comes back as an error text and nothing is retried.
  [[nodiscard]] virtual HostCallResult call(std::string_view method, std::string_view argument) = 0;
  // "jni" or "simulator", for log lines.
  virtual std::string_view kind() const = 0;
  // Once a frame, on the main thread, before queued host messages are delivered.
  virtual void tick(double /*realTime*/) {}
};

}  // namespace kit
