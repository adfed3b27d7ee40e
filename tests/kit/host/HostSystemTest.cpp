/*
 * Drives a host system inside a world and checks both directions: messages posted to it come out
 * as method calls on a scene object, and calls out to the host report failure through their result
 * and through the log. The fixture installs the host, then creates the object named "Receiver"
 * that the messages are addressed to, while a capture sink collects the log lines. Nothing is
 * delivered until the world is stepped, so tests post first, run frame(), and only then look at
 * what the receiver recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "engine/core/World.h"
#include "kit/host/HostSystem.h"
#include "kit/host/installHost.h"
#include "tests/kit/host/TestReceiver.h"

using hosttest::TestReceiver;

namespace {

class HostSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.log().addSink(log);
    host = &kit::installHost(world);
    receiver = &world.createObject("Receiver").addComponent<TestReceiver>();
  }
  void frame() { world.step(1.0f / 60); }

  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  engine::World world;
  kit::HostSystem* host = nullptr;
  TestReceiver* receiver = nullptr;
};

TEST_F(HostSystemTest, WithoutAJvmTheSimulatorIsTheRoute) {
  EXPECT_EQ(host->bridge().kind(), "simulator");
  ASSERT_NE(host->simulator(), nullptr);
  // A second install on the same world hands back the system already there, so a pointer taken
  // from the first call stays good.
  EXPECT_EQ(&kit::installHost(world), host);
}

TEST_F(HostSystemTest, MessagesArriveAtTheStartOfTheNextFrameInOrder) {
  host->post({"Receiver", "callMsg", "第一"});
  // This name is bound to a method without parameters, so the argument is dropped and the record
  // below reads "hideNavite:".
  host->post({"Receiver", "hideNavite", "ignored"});
  host->post({"Receiver", "callFail", ""});
  EXPECT_TRUE(receiver->received.empty());
  frame();
  EXPECT_EQ(receiver->received, (std::vector<std::string>{"callMsg:第一", "hideNavite:", "callFail:"}));
  frame();
  EXPECT_EQ(receiver->received.size(), 3u);
}

TEST_F(HostSystemTest, UnknownObjectOrMethodIsAnErrorLineNamingBoth) {
  host->post({"Nobody", "callMsg", "x"});
  host->post({"Receiver", "noSuchMethod", "x"});
  // takesCount is registered by name but wants an int, so a text message to it is reported in the
  // same way as an unknown name.
  host->post({"Receiver", "takesCount", "x"});
  frame();
  EXPECT_TRUE(log->containsError("'callMsg' for object 'Nobody'"));
  EXPECT_TRUE(log->containsError("'noSuchMethod' for object 'Receiver'"));
  EXPECT_TRUE(log->containsError("'takesCount' for object 'Receiver'"));
  EXPECT_TRUE(receiver->received.empty());
}

TEST_F(HostSystemTest, AHugeOrBinaryNameIsQuotedInBrief) {
  // Drops whatever set-up logged, so that the count of two lines below covers these two messages
  // alone.
  log->clear();
  host->post({std::string(1 << 20, 'N'), "callMsg", "x"});
  // The explicit length 8 keeps the zero byte; as a plain C string the name would end after
  // "call".
  host->post({"Receiver", std::string("call\0Msg", 8), "x"});
  frame();
  ASSERT_EQ(log->lines().size(), 2u);
  EXPECT_LT(log->lines()[0].text.size(), 300u);
  EXPECT_NE(log->lines()[0].text.find("(1048576 bytes)"), std::string::npos) << log->lines()[0].text;
  EXPECT_NE(log->lines()[1].text.find("\"call\\x00Msg\""), std::string::npos) << log->lines()[1].text;
}

TEST_F(HostSystemTest, AnInactiveObjectDoesNotReceive) {
  receiver->gameObject().setActive(false);
  host->post({"Receiver", "callMsg", "x"});
  frame();
  EXPECT_TRUE(receiver->received.empty());
  EXPECT_TRUE(log->containsError("'callMsg' for object 'Receiver'"));
}

TEST_F(HostSystemTest, MessagesPostedFromAnotherThreadAreDeliveredOnTheMainThread) {
  std::thread poster([this] {
    for (int i = 0; i < 100; ++i) host->post({"Receiver", "callMsg", std::to_string(i)});
  });
  // Joining before the frame guarantees that all 100 messages are queued, so one step has to
  // deliver the lot.
  poster.join();
  frame();
  ASSERT_EQ(receiver->received.size(), 100u);
  EXPECT_EQ(receiver->received[99], "callMsg:99");
  for (auto id : receiver->threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(HostSystemTest, FailedCallIsAnErrorLine) {
  struct Refusing : kit::HostBridge {
    kit::HostCallResult call(std::string_view m, std::string_view) override { return {"no " + std::string(m)}; }
    std::string_view kind() const override { return "refusing"; }
  };
  engine::World other;
  auto otherLog = std::make_shared<engine::CaptureSink>();
  other.log().addSink(otherLog);
  auto& sys = other.addSystem<kit::HostSystem>(other, std::make_unique<Refusing>(),
                                               std::make_shared<kit::HostMessageQueue>());
  EXPECT_FALSE(sys.call("ADShowNative", "101").ok());
  EXPECT_TRUE(otherLog->containsError("Host call 'ADShowNative' failed: no ADShowNative"));
}

}  // namespace
