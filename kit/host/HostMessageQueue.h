#pragma once
// Messages from the host to a scene object: (object name, method name, one string). The host may
// post from any thread; the main thread takes them all at the start of a frame.
#include <mutex>
#include <string>
#include <vector>

namespace kit {

struct HostMessage {
  std::string object;
  std::string method;
  std::string argument;
  bool operator==(const HostMessage&) const = default;
};

class HostMessageQueue {
 public:
  void post(HostMessage message);
  // Everything posted so far, oldest first; the queue is empty afterwards.
  std::vector<HostMessage> takeAll();
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<HostMessage> pending_;
};

}  // namespace kit
