// Downloads when memory runs out: a body or a decoded picture the process cannot get memory for
// fails that download alone, with its reason; the worker lives on, and the next download
// arrives. The allocation operators of this test program refuse large blocks while a test
// asks them to, so the worker meets the bad_alloc a phone short of memory would give it.
#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/net/NetSystem.h"
#include "engine/net/TextureDownload.h"
#include "tests/engine/net/DownloadFixture.h"

namespace {

// Blocks of this many bytes or more are refused; 0 refuses none.
std::atomic<std::size_t> refuseFrom{0};

void* allocate(std::size_t size) {
  const std::size_t limit = refuseFrom.load(std::memory_order_relaxed);
  if (limit != 0 && size >= limit) throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

// Memory is refused from blocks of `bytes` on, for as long as the object lives.
struct ShortOfMemory {
  explicit ShortOfMemory(std::size_t bytes) { refuseFrom = bytes; }
  ~ShortOfMemory() { refuseFrom = 0; }
};

class DownloadOutOfMemory : public DownloadFixture {
 protected:
  // One worker: the one that met the failure must take the next download.
  NetSystem& net = world.addSystem<NetSystem>(world, DownloadPool{.workers = 1});

  // The worker still works: a picture asked for after the failure arrives.
  void expectTheNextDownloadArrives() {
    auto op = downloadTexture(world, url("/pic.png"));
    ASSERT_TRUE(finish(*op, 20.0));
    EXPECT_EQ(op->error(), "");
    ASSERT_TRUE(op->texture());
    EXPECT_EQ(op->texture()->width(), 3);
  }
};

TEST_F(DownloadOutOfMemory, APictureTooLargeToDecodeFailsAlone) {
  std::shared_ptr<TextureDownload> op;
  {
    // The 512x512 picture's file is small; its 1 MB of pixels cannot be had.
    ShortOfMemory tight(1024u * 1024u);
    op = downloadTexture(world, url("/large.png"));
    ASSERT_TRUE(finish(*op, 20.0));
  }
  EXPECT_FALSE(op->texture());
  EXPECT_NE(op->error().find("out of memory for the picture"), std::string::npos) << op->error();
  EXPECT_TRUE(log->containsError("Texture download " + url("/large.png") + ": out of memory"));
  expectTheNextDownloadArrives();
}

TEST_F(DownloadOutOfMemory, ABodyTooLargeToHoldEndsItsTransfer) {
  std::shared_ptr<TextureDownload> op;
  {
    // 400 KB arrive; the body's buffer cannot grow past 128 KB.
    ShortOfMemory tight(128u * 1024u);
    op = downloadTexture(world, url("/noise"));
    ASSERT_TRUE(finish(*op, 20.0));
  }
  EXPECT_FALSE(op->texture());
  EXPECT_NE(op->error().find("out of memory for the body"), std::string::npos) << op->error();
  EXPECT_TRUE(log->containsError("Texture download " + url("/noise") + ": out of memory for the body"));
  expectTheNextDownloadArrives();
}

}  // namespace
