/*
 * Runs texture downloads end to end against the loopback server: a request hands back an
 * operation, frames are stepped while it is under way, and the test then reads its picture, error,
 * status or progress. The operation's shared pointer also stands for the requester, so letting go
 * of the last one cancels the download, and tests that want a result hold on to it. Tests that
 * need another pool, no net system or a shorter life build a World of their own beside the
 * fixture's. The waiting loops have a wall-clock deadline, so a stuck download fails its test
 * instead of hanging the run.
 */
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <chrono>
#include <thread>

#include <httplib.h>
#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/net/NetSystem.h"
#include "engine/net/TextureDownload.h"
#include "engine/net/installNet.h"
#include "tests/engine/net/DownloadFixture.h"

using namespace engine;

namespace {

class TextureDownloads : public DownloadFixture {
 protected:
  // The world is a member of the base fixture, so it is already built when this initializer runs.
  NetSystem& net = installNet(world);
};

TEST_F(TextureDownloads, APngArrivesAsATextureOnTheMainThread) {
  auto op = downloadTexture(world, url("/pic.png"));
  EXPECT_FALSE(op->isDone());  // never finished inside the call
  ASSERT_TRUE(finish(*op));
  ASSERT_EQ(op->error(), "");
  ASSERT_TRUE(op->texture());
  EXPECT_EQ(op->texture()->width(), 3);
  EXPECT_EQ(op->texture()->height(), 2);
  // 3 x 2 pixels of 4 bytes each make 24.
  ASSERT_EQ(op->texture()->rgba().size(), 24u);
  // pngOf() fills byte i with i * 7, so byte 1 must come back as 7.
  EXPECT_EQ(op->texture()->rgba()[1], 7);
  EXPECT_EQ(op->httpStatus(), 200);
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(net.pending(), 0u);
}

// The route sends half the body, waits about 400 ms (40 naps of 10 ms), then sends the rest.
// Polling every 2 ms has ample time to see a partial value.
TEST_F(TextureDownloads, ProgressFollowsTheDeclaredLength) {
  auto op = downloadTexture(world, url("/halfThenPause"));
  bool sawPartial = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!op->isDone() && std::chrono::steady_clock::now() < deadline) {
    world.step(1.0f / 60.0f);
    // Asked again after the step, since that step may have finished the download, and a finished
    // one reports 1.0, above the 0.9 allowed here.
    if (!op->isDone() && op->progress() > 0.0f) {
      sawPartial = true;
      EXPECT_LE(op->progress(), 0.9f);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_TRUE(sawPartial);
  EXPECT_EQ(op->error(), "");
  ASSERT_TRUE(op->texture());
  EXPECT_EQ(op->texture()->width(), 8);
}

TEST_F(TextureDownloads, ARedirectWithinTheWebIsFollowed) {
  auto op = downloadTexture(world, url("/toPic"));
  ASSERT_TRUE(finish(*op));
  EXPECT_EQ(op->error(), "");
  EXPECT_TRUE(op->texture());
}

// One way to fail: what is asked for, and a piece of text its error must contain.
struct Failure {
  const char* name;
  const char* path;  // on the loopback server when it starts with '/', otherwise the whole address
  const char* mentions;
  // Only the time-out case needs a short limit; the others must not run into one on a busy machine.
  float timeoutSeconds = 10.0f;
};

class TextureDownloadFailures : public TextureDownloads, public testing::WithParamInterface<Failure> {};

TEST_P(TextureDownloadFailures, EndInAnErrorTextAndAnErrorLine) {
  const Failure& f = GetParam();
  // The server takes any free port when it starts, so the full address of a route is only known at
  // run time.
  const std::string target = f.path[0] == '/' ? url(f.path) : f.path;
  DownloadLimits limits;
  limits.timeoutSeconds = f.timeoutSeconds;
  // 2500 pixels: /wide.png with 60 x 60 = 3600 is over, while /cutShort.png declares 40 x 40 =
  // 1600 and so fails in decoding, not on its size.
  limits.maxPixels = 50 * 50;
  net.setLimits(limits);
  auto op = downloadTexture(world, target);
  // The wait outlasts the download's own time limit: 20 s for a limit of 10 s, and 10 s for the
  // limit of 0.3 s.
  ASSERT_TRUE(finish(*op, std::max(10.0, 2.0 * f.timeoutSeconds)));
  EXPECT_FALSE(op->texture());
  EXPECT_NE(op->error().find(f.mentions), std::string::npos) << op->error();
  EXPECT_TRUE(log->containsError("Texture download " + target + ": "));
}

// Both size cases send 9 MB, 9437184 bytes, against a cap of 8388608; only /big declares its
// length. "onnect" leaves out the first letter so that either case of it matches. The names become
// parts of test names, so they hold only letters.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextureDownloadFailures,
    testing::Values(Failure{"notFound", "/missing", "HTTP 404"},
                    Failure{"fileScheme", "file:///etc/hostname", "only http and https"},
                    Failure{"ftpScheme", "ftp://127.0.0.1/pic.png", "only http and https"},
                    Failure{"noScheme", "127.0.0.1/pic.png", "only http and https"},
                    Failure{"redirectToFtp", "/toFtp", "only http and https"},
                    Failure{"redirectToFile", "/toFile", "only http and https"},
                    Failure{"timeOut", "/slow", "within 0.3", 0.3f},
                    Failure{"notAPicture", "/text", "not a picture"},
                    Failure{"pictureCutShort", "/cutShort.png", "cannot be decoded"},
                    Failure{"pictureOverThePixelLimit", "/wide.png", "60x60, larger than allowed"},
                    Failure{"overTheCap", "/big", "larger than the limit of 8388608 bytes"},
                    Failure{"overTheCapWithoutALength", "/bigStream", "larger than the limit"},
                    Failure{"refusedConnection", "http://127.0.0.1:1/pic.png", "onnect"}),
    [](const testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

TEST_F(TextureDownloads, ALimitTheHttpClientRefusesFailsTheDownloadInsteadOfLiftingIt) {
  // libcurl takes the size limit as a signed number and refuses one past its range; the
  // download must not then run without a limit.
  DownloadLimits limits;
  // On a 64-bit build this is 2^64 - 1, while a signed 64-bit number ends at 2^63 - 1.
  limits.maxBytes = std::numeric_limits<std::size_t>::max();
  net.setLimits(limits);
  auto op = downloadTexture(world, url("/pic.png"));
  ASSERT_TRUE(finish(*op));
  EXPECT_FALSE(op->texture());
  EXPECT_NE(op->error().find("refused the limit on the size"), std::string::npos) << op->error();
  EXPECT_TRUE(log->containsError("Texture download " + url("/pic.png") + ": the HTTP client refused"));
}

TEST_F(TextureDownloads, WithoutANetSystemTheOperationFailsAtOnce) {
  World bare;
  // No frame is ever stepped in this world, so the operation must already be done when the call
  // returns.
  auto op = downloadTexture(bare, url("/pic.png"));
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(op->error().find("no net system"), std::string::npos);
}

TEST_F(TextureDownloads, ShuttingDownCancelsARunningDownload) {
  auto start = std::chrono::steady_clock::now();
  {
    World shortLived;
    installNet(shortLived);
    auto op = downloadTexture(shortLived, url("/slow"));
    // Gives a worker time to start the transfer, so that the shutdown meets a running download. At
    // the end of the block `op` goes first, then the world.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The slow route answers only after 20 s; shutting down must not wait for it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// A behaviour whose routine waits for a download, as the game's ad panel does.
class PictureLoader : public Behaviour {
 public:
  std::string url;
  std::shared_ptr<Texture> picture;
  std::string error;
  // Tells a routine that has resumed from one still waiting, even when the download failed and
  // left no picture.
  bool resumed = false;
  void start() override { startRoutine(load()); }

 private:
  Routine load() {
    // Kept in the routine's own frame, so the operation stays held while the routine is suspended;
    // without a holder the download would be cancelled.
    auto op = downloadTexture(world(), url);
    co_await *op;
    resumed = true;
    picture = op->texture();
    error = op->error();
  }
};

TEST_F(TextureDownloads, TheAwaitingRoutineResumesWithThePicture) {
  auto& loader = world.createObject("AdPanel").addComponent<PictureLoader>();
  // Set after the component is added but before the first step, which is when start() runs and the
  // routine reads it.
  loader.url = url("/pic.png");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!loader.resumed && std::chrono::steady_clock::now() < deadline) {
    world.step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(loader.resumed);
  EXPECT_EQ(loader.error, "");
  ASSERT_TRUE(loader.picture);
  EXPECT_EQ(loader.picture->width(), 3);
}


// The threads of this process, from the kernel's list.
std::size_t threadCount() {
  std::size_t n = 0;
  // Each entry of this directory is one thread, so counting entries is enough. This needs Linux's
  // /proc.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

// A line of /proc/self/status in kB ("VmHWM", "VmRSS"), 0 when absent.
long statusKb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  // The colon is part of the match, so a longer field name with the same beginning does not pass.
  // stol skips the padding before the number and stops at " kB".
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return 0;
}

TEST_F(TextureDownloads, TwoHundredDownloadsAtOnceShareAFixedPoolAndAByteCap) {
  World busy;
  DownloadPool pool;
  pool.workers = 4;
  pool.maxBytesInFlight = 32u * 1024u;  // two decoded pictures: the cap, not the workers, holds the rest back
  auto& limited = busy.addSystem<NetSystem>(busy, pool);
  // Counted once the net system is there, so the bound of four more holds whether the workers
  // start with it or at the first request.
  const std::size_t threadsBefore = threadCount();
  const long rssBefore = statusKb("VmRSS");

  // Holds all 200 operations to the end, so none is cancelled and each can be checked.
  std::vector<std::shared_ptr<TextureDownload>> ops;
  for (int i = 0; i < 200; ++i) ops.push_back(downloadTexture(busy, url("/counted.png")));
  std::size_t mostThreads = threadCount();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (limited.pending() > 0 && std::chrono::steady_clock::now() < deadline) {
    busy.step(1.0f / 60.0f);
    mostThreads = std::max(mostThreads, threadCount());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(limited.pending(), 0u);
  for (const auto& op : ops) {
    ASSERT_EQ(op->error(), "");
    ASSERT_TRUE(op->texture());
  }
  EXPECT_EQ(limited.workerCount(), 4u);
  EXPECT_LE(mostThreads, threadsBefore + 4);
  // One download past the cap may still finish: a 64x64 picture is 16 KB of pixels and its body.
  const std::size_t oneDownload = 64u * 64u * 4u + pngOf(64, 64).size();
  // Each of the 4 workers may overshoot by one download: 32768 + 4 x 16384 = 98304 bytes, plus
  // four PNG bodies. All 200 pictures decoded at once would take 3276800.
  EXPECT_LE(limited.peakBytesInFlight(), pool.maxBytesInFlight + 4 * oneDownload);
  // Printed, not checked: resident memory also includes the server and whatever earlier tests in
  // this process left.
  std::cout << "200 downloads: threads " << threadsBefore << " -> at most " << mostThreads << ", peak bytes in flight "
            << limited.peakBytesInFlight() << ", resident " << rssBefore << " kB -> " << statusKb("VmRSS")
            << " kB (high-water mark " << statusKb("VmHWM") << " kB), textures kept "
            << 200 * 64 * 64 * 4 / 1024 << " kB\n";
}

TEST_F(TextureDownloads, AQueuedDownloadWhoseRequesterIsGoneIsNeverFetched) {
  World busy;
  DownloadPool pool;
  pool.workers = 1;
  auto& single = busy.addSystem<NetSystem>(busy, pool);
  auto first = downloadTexture(busy, url("/halfThenPause"));  // keeps the one worker busy for a while
  // The suite shares one server, so earlier tests may have raised the count; only the difference
  // matters.
  const int hitsBefore = server_->hits();
  auto dropped = downloadTexture(busy, url("/counted.png"));
  // The one worker is held by `first` for about 400 ms, so this request is still queued when its
  // only holder lets go.
  dropped.reset();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (single.pending() > 0 && std::chrono::steady_clock::now() < deadline) {
    busy.step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(single.pending(), 0u);
  EXPECT_EQ(first->error(), "");
  EXPECT_EQ(server_->hits(), hitsBefore);
}

TEST_F(TextureDownloads, ARunningDownloadWhoseRequesterIsGoneIsCancelled) {
  auto op = downloadTexture(world, url("/slow"));
  // Lets the worker pick the download up, so the reset below cancels a transfer under way, not a
  // queued one.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  op.reset();
  // Started after the reset, so the bound of 5 s below measures the cancel alone.
  const auto start = std::chrono::steady_clock::now();
  while (net.pending() > 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    world.step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(net.pending(), 0u);
  // The slow route answers only after 20 s; the cancel ends the transfer long before.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // A cancel is not a failure and must leave no error line in the log.
  EXPECT_FALSE(log->containsError("Texture download"));
}

}  // namespace
