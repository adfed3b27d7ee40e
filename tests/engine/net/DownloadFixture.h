#pragma once
// A download test's world, with its log caught, the loopback server its suite shares, and the
// frames stepped until a download is done. A test adds the net system it wants (`net`).
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/net/TextureDownload.h"
#include "engine/services/Log.h"
#include "tests/engine/net/LoopbackServer.h"

class DownloadFixture : public testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new LoopbackServer(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  static inline LoopbackServer* server_ = nullptr;

  engine::World world;
  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();

  DownloadFixture() { world.log().addSink(log); }

  // Steps frames until the operation is done, for at most `realSeconds` of wall time.
  bool finish(const engine::TextureDownload& op, double realSeconds = 10.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!op.isDone() && std::chrono::steady_clock::now() < deadline) {
      world.step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return op.isDone();
  }
  std::string url(const std::string& path) const { return server_->url(path); }
};
