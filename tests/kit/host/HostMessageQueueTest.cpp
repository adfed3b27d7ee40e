/*
 * Posts from four threads while the main thread drains the queue, then checks that nothing is lost
 * or left over and that each thread's messages keep their order. Order between threads is not
 * checked.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "kit/host/HostMessageQueue.h"

namespace {

TEST(HostMessageQueue, MessagesFromManyThreadsAllArriveInTheirThreadsOrder) {
  kit::HostMessageQueue queue;
  constexpr int kThreads = 4;
  constexpr int kEach = 500;
  std::vector<kit::HostMessage> taken;
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t)
    posters.emplace_back([&queue, t] {
      for (int i = 0; i < kEach; ++i) queue.post({"obj" + std::to_string(t), "m", std::to_string(i)});
    });
  // The main thread drains while the others post.
  while (taken.size() < static_cast<std::size_t>(kThreads * kEach)) {
    for (auto& m : queue.takeAll()) taken.push_back(std::move(m));
    std::this_thread::yield();
  }
  for (auto& p : posters) p.join();
  EXPECT_EQ(queue.size(), 0u);
  std::vector<int> next(kThreads, 0);
  for (const auto& m : taken) {
    // The name's last digit is the thread number, which works only up to ten threads.
    const int t = m.object.back() - '0';
    EXPECT_EQ(m.argument, std::to_string(next[t])) << m.object;
    ++next[t];
  }
  for (int n : next) EXPECT_EQ(n, kEach);
}

}  // namespace
