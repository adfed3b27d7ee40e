/*
 * Guards one vector with one mutex, so posting and draining can happen on different threads.
 */
#include "kit/host/HostMessageQueue.h"

namespace kit {

void HostMessageQueue::post(HostMessage message) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(message));
}

std::vector<HostMessage> HostMessageQueue::takeAll() {
  std::lock_guard lock(mutex_);
  std::vector<HostMessage> out;
  // The swap takes the batch without copying messages, keeping the lock short.
  out.swap(pending_);
  return out;
}

std::size_t HostMessageQueue::size() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

}  // namespace kit
