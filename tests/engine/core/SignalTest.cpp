// Signals: calling order, removal by target and operation, handles that disconnect, changes of the
// list during a call, handles that outlive their signal, destroyed targets.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Two handlers with the same signature, so a test can tell whether a signal compares the operation
// as well as the target. Each writes its own word and the argument: First(7) adds "first 7".
struct Recorder {
  std::vector<std::string> calls;
  void First(int v) { calls.push_back("first " + std::to_string(v)); }
  void Second(int v) { calls.push_back("second " + std::to_string(v)); }
};

// Writes the name of its object, so a test can read from the shared list which objects were
// reached and in what order.
class Listener : public Behaviour {
 public:
  // Must be set before a signal reaches Heard(), which uses it without a null check.
  std::vector<std::string>* calls = nullptr;
  void Heard() { calls->push_back(gameObject().name()); }
};

TEST(SignalTest, CallsSubscribersInTheOrderTheyConnected) {
  Signal<int> signal;
  Recorder r;
  std::vector<std::string> lambdas;
  // Second goes in before First, with a lambda between them, so the expected order can come
  // neither from the order of declaration nor from grouping members apart from lambdas.
  signal.connect(r, &Recorder::Second);
  signal.connect([&](int v) { r.calls.push_back("lambda " + std::to_string(v)); });
  signal.connect(r, &Recorder::First);
  signal.invoke(7);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"second 7", "lambda 7", "first 7"}));
  EXPECT_EQ(signal.size(), 3u);
}

TEST(SignalTest, RemovesTheFirstSubscriberEqualInTargetAndOperation) {
  Signal<int> signal;
  Recorder a, b;
  signal.connect(a, &Recorder::First);
  signal.connect(b, &Recorder::First);
  // The same pair a second time, on purpose: the list accepts equal subscribers and holds four
  // entries from here on.
  signal.connect(a, &Recorder::First);
  signal.connect(a, &Recorder::Second);
  EXPECT_FALSE(signal.disconnect(b, &Recorder::Second)) << "same operation type, other operation";
  EXPECT_TRUE(signal.disconnect(a, &Recorder::First));
  signal.invoke(1);
  EXPECT_EQ(a.calls, (std::vector<std::string>{"first 1", "second 1"})) << "only one of the two equal ones went";
  EXPECT_EQ(b.calls, (std::vector<std::string>{"first 1"}));
  EXPECT_TRUE(signal.disconnect(a, &Recorder::First));
  EXPECT_FALSE(signal.disconnect(a, &Recorder::First));
  // Four went in and two came out; b's First and a's Second are left. The two calls that returned
  // false removed nothing.
  EXPECT_EQ(signal.size(), 2u);
}

TEST(SignalTest, AHandleDisconnectsItsSubscriberAndAScopedOneDoesSoWhenItGoes) {
  Signal<> signal;
  int plain = 0, scoped = 0, released = 0;
  Connection c = signal.connect([&] { ++plain; });
  // The optional lets the test end the guard's life at a chosen point, between the two calls of
  // the signal.
  std::optional<ScopedConnection> guard(signal.connect([&] { ++scoped; }));
  Connection kept;
  {
    ScopedConnection moved(signal.connect([&] { ++released; }));
    // After release() the guard owns nothing, so its destruction at the end of this block leaves
    // the subscriber connected.
    kept = moved.release();
  }
  signal.invoke();
  EXPECT_TRUE(c.connected());
  c.disconnect();
  EXPECT_FALSE(c.connected());
  guard.reset();
  signal.invoke();
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(scoped, 1);
  EXPECT_EQ(released, 2) << "a released handle keeps its subscriber";
  EXPECT_TRUE(kept.connected());
  EXPECT_EQ(signal.size(), 1u);
}

TEST(SignalTest, MovingAScopedConnectionKeepsOneOwnerAndAssigningOverDisconnects) {
  Signal<> signal;
  int first = 0, second = 0;
  ScopedConnection a(signal.connect([&] { ++first; }));
  ScopedConnection b(std::move(a));
  EXPECT_FALSE(a.connected());
  EXPECT_TRUE(b.connected());
  // The new subscriber is connected first, then the assignment drops the one b held. The only call
  // comes after that, so `first` stays 0.
  b = signal.connect([&] { ++second; });
  signal.invoke();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST(SignalTest, ASubscriberConnectedDuringACallWaitsForTheNextOne) {
  Signal<> signal;
  std::vector<std::string> calls;
  signal.connect([&] {
    calls.push_back("outer");
    // The size is 1 only in the first call, right after "outer" was noted. Without this check
    // every call would add one more subscriber and the second expectation would not hold.
    if (calls.size() == 1) signal.connect([&] { calls.push_back("added"); });
  });
  signal.invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
  signal.invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"outer", "outer", "added"}));
}

TEST(SignalTest, ASubscriberDisconnectedDuringACallIsNotCalledAfterIt) {
  Signal<> signal;
  std::vector<std::string> calls;
  // Declared ahead of the lambdas, which capture them by reference. The handler reads them only
  // when the signal is called, and by then both are assigned.
  Connection self, later;
  self = signal.connect([&] {
    calls.push_back("self");
    // The handler still reads its captures after this line, to disconnect `later`, so the signal
    // has to keep a running handler alive even once it is disconnected.
    self.disconnect();
    later.disconnect();
  });
  later = signal.connect([&] { calls.push_back("later"); });
  signal.connect([&] { calls.push_back("last"); });
  signal.invoke();
  signal.invoke();
  // The first call gives "self" and "last", the second only "last".
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "last", "last"}));
  EXPECT_EQ(signal.size(), 1u);
}

TEST(SignalTest, ClearingDuringACallStopsTheRestOfIt) {
  Signal<> signal;
  int after = 0;
  signal.connect([&] { signal.clear(); });
  signal.connect([&] { ++after; });
  signal.invoke();
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(signal.empty());
}

TEST(SignalTest, AHandlerMayDestroyTheSignalItWasCalledFrom) {
  auto signal = std::make_unique<Signal<>>();
  int after = 0;
  // The signal dies while its own invoke() is still on the stack, so invoke() must not touch the
  // signal's members once this handler returns.
  signal->connect([&] { signal.reset(); });
  signal->connect([&] { ++after; });
  signal->invoke();
  EXPECT_EQ(signal, nullptr);
  EXPECT_EQ(after, 0) << "the rest of a destroyed signal's subscribers are not called";
}

TEST(SignalTest, AHandleMayOutliveItsSignal) {
  Connection c;
  std::optional<ScopedConnection> scoped;
  {
    Signal<> signal;
    c = signal.connect([] {});
    scoped.emplace(signal.connect([] {}));
    EXPECT_TRUE(c.connected());
  }
  EXPECT_FALSE(c.connected());
  EXPECT_FALSE(scoped->connected());
  // Disconnecting a handle whose signal is gone has to do nothing, just as the scoped one below
  // does when it ends.
  c.disconnect();
  scoped.reset();  // nothing left to disconnect, and no crash
}

TEST(SignalTest, AThrowingHandlerLeavesTheSignalUsable) {
  Signal<> signal;
  int calls = 0;
  // Connected first, so the exception leaves invoke() before the counting handler is reached. The
  // final count of 1 comes from the second call alone.
  Connection thrower = signal.connect([] { throw std::runtime_error("handler failed"); });
  signal.connect([&] { ++calls; });
  EXPECT_THROW(signal.invoke(), std::runtime_error);
  thrower.disconnect();
  signal.invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(signal.size(), 1u);
}

TEST(SignalTest, ADestroyedObjectIsSkippedAndDroppedFromTheList) {
  World world;
  std::vector<std::string> calls;
  Signal<> signal;
  auto& gone = world.createObject("Gone").addComponent<Listener>();
  auto& stays = world.createObject("Stays").addComponent<Listener>();
  gone.calls = stays.calls = &calls;
  Connection goneHandle = signal.connect(gone, &Listener::Heard);
  signal.connect(stays, &Listener::Heard);
  // Destroyed on the spot, not queued for the end of a frame, so the object is already gone when
  // the signal is called.
  world.destroyImmediate(gone.gameObject());
  signal.invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"Stays"}));
  EXPECT_EQ(signal.size(), 1u);
  EXPECT_FALSE(goneHandle.connected());
  // A new object may take the destroyed one's address; the dead entry must not stand in for it.
  auto& next = world.createObject("Next").addComponent<Listener>();
  next.calls = &calls;
  signal.connect(next, &Listener::Heard);
  // Removal takes the first equal entry. If the dead one still matched by address, it would go in
  // place of the new one, and "Next" would be heard below.
  EXPECT_TRUE(signal.disconnect(next, &Listener::Heard));
  calls.clear();
  signal.invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"Stays"}));
}

TEST(SignalTest, AHandlerTiedToAnObjectEndsWithIt) {
  World world;
  Signal<> signal;
  int calls = 0;
  auto& object = world.createObject("Tied");
  // A lambda names no target the signal could watch, so the token is what ties this subscriber to
  // the object's life.
  Connection tied = signal.connect([&] { ++calls; }, object.lifeToken());
  signal.invoke();
  world.destroyImmediate(object);
  signal.invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(tied.connected());
  EXPECT_TRUE(signal.empty());
}

// Keys compare by value, so a freshly built Tag{"b"} finds the subscriber connected with another
// Tag{"b"}.
struct Tag {
  std::string name;
  bool operator==(const Tag&) const = default;
};

TEST(SignalTest, KeyedSubscribersAreListedAndRemovedByTheirKey) {
  Signal<> signal;
  std::vector<std::string> calls;
  signal.connectKeyed(Tag{"a"}, [&] { calls.push_back("a"); });
  // Has no key, so keys<Tag>() must not list it and disconnectAllKeyed<Tag>() must leave it in
  // place.
  signal.connect([&] { calls.push_back("plain"); });
  signal.connectKeyed(Tag{"b"}, [&] { calls.push_back("b"); });
  std::vector<std::string> names;
  for (const Tag* t : signal.keys<Tag>()) names.push_back(t->name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(signal.disconnectKey(Tag{"b"}));
  EXPECT_FALSE(signal.disconnectKey(Tag{"c"}));
  signal.invoke();
  signal.disconnectAllKeyed<Tag>();
  signal.invoke();
  // "b" was removed before the first call, which gives "a" and "plain"; the second, with no keyed
  // ones left, gives "plain".
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "plain", "plain"}));
  EXPECT_TRUE(signal.keys<Tag>().empty());
}

}  // namespace
