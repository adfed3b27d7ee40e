// UI events: authored bindings to operations, listeners from code, dead targets, failures.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "tests/engine/core/Trace.h"

using namespace engine;

namespace {

// Keeps every value it receives in order, so a test can see both how often Set ran and with which
// argument.
class Target : public Behaviour {
 public:
  std::vector<float> got;
  void Set(float v) { got.push_back(v); }
  void Fail() { throw std::runtime_error("handler failed"); }
  void describe(Describer& d) override {
    d.op("Set", &Target::Set);
    d.op("Fail", &Target::Fail);
  }
};

// Gets an operation by running the component's describe with a visitor that keeps the one wanted
// name. Without a match the returned slot stays in its default state.
OpSlot opOf(Component& c, std::string_view name) {
  struct Finder : Describer {
    std::string_view wanted;
    OpSlot found;
    void visitField(std::string_view, FieldSlot) override {}
    void visitOp(std::string_view n, OpSlot op) override {
      if (n == wanted) found = std::move(op);
    }
  } f;
  f.wanted = name;
  c.describe(f);
  return f.found;
}

// Builds by hand a binding to an operation by name. The target is held as a weak reference, so the
// binding does not keep it alive.
Event::Binding bind(Target& t, const char* op) {
  Event::Binding b;
  b.target = Ref<Component>(&t);
  b.operation = op;
  b.op = opOf(t, op);
  return b;
}

class EventTest : public ::testing::Test, protected coretest::WorldWithLog {
 protected:
  Target& a = world.createObject("a").addComponent<Target>();
  // The object's name is what the error line is searched for, so it differs from that of the
  // healthy target.
  Target& b = world.createObject("Broken").addComponent<Target>();
};

TEST_F(EventTest, BindingsGetTheEventsArgumentOrTheirOwn) {
  Event e;
  e.addBinding(bind(a, "Set"));
  auto fixed = bind(a, "Set");
  // With this set, the binding passes its own value instead of the event's: invoking with 0.75
  // gives 0.75 for the first binding and 0.25 for this one.
  fixed.hasArgument = true;
  fixed.argument = 0.25f;
  e.addBinding(fixed);
  std::vector<float> heard;
  e.addListener([&](const Value& v) { heard.push_back(std::get<float>(v)); });
  e.invoke(0.75f);
  EXPECT_EQ(a.got, (std::vector<float>{0.75f, 0.25f}));
  EXPECT_EQ(heard, (std::vector<float>{0.75f}));
}

TEST_F(EventTest, DestroyedTargetIsSkipped) {
  Event e;
  // The target to be destroyed is bound first, so the test also shows that skipping it does not
  // end the call.
  e.addBinding(bind(b, "Set"));
  e.addBinding(bind(a, "Set"));
  world.destroyImmediate(b.gameObject());
  e.invoke(1.0f);
  EXPECT_EQ(a.got.size(), 1u);
}

TEST_F(EventTest, ThrowingHandlerIsAnErrorLineAndLaterBindingsStillRun) {
  Event e;
  // The failing binding comes first, so the second can run only if the exception is caught for
  // each handler separately.
  e.addBinding(bind(b, "Fail"));
  e.addBinding(bind(a, "Set"));
  e.invoke(2.0f);
  EXPECT_TRUE(log->containsError("Broken"));
  EXPECT_TRUE(log->containsError("handler failed"));
  EXPECT_EQ(a.got, (std::vector<float>{2.0f}));
}

TEST_F(EventTest, HandlerMayRebindTheEventItWasCalledFrom) {
  Event e;
  int calls = 0;
  e.addListener([&](const Value&) {
    ++calls;
    // Removes the very listener that is running, so invoke must not depend on the event's current
    // list while a handler is being called.
    e.clearListeners();
    e.addBinding(bind(a, "Set"));
  });
  e.invoke(1.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(a.got.empty()) << "a binding added during the call waits for the next one";
  // The second call reaches the new binding with 3, while the cleared listener stays at one call.
  e.invoke(3.0f);
  EXPECT_EQ(a.got, (std::vector<float>{3.0f}));
  EXPECT_EQ(calls, 1);
}

}  // namespace
