// Authored bindings of Value events: their arguments, handlers from code beside them, dead
// targets, failures, and replacing them without touching what code connected.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/World.h"
#include "tests/engine/core/Trace.h"

using namespace engine;

namespace {

// Keeps the values it was called with, in order, and has one operation that throws. Both are
// described, as a binding finds its operation by name.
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

// Finds an operation by letting the component describe itself to a visitor that keeps the slot
// with the wanted name. A name that is not described gives a default OpSlot and no error, so a
// typo in a test shows up only when the binding is used.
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

// Builds a binding by hand, with its operation already looked up. hasArgument is left alone, so
// the target gets the event's value unless the test sets an argument.
Binding binding(Target& t, const char* op) {
  Binding b;
  b.target = Ref<Component>(&t);
  b.operation = op;
  b.op = opOf(t, op);
  return b;
}

class BindingTest : public ::testing::Test, protected coretest::WorldWithLog {
 protected:
  // The world comes from a base class and so exists before these members. The second object's
  // name, Broken, is what the error line is searched for.
  Target& a = world.createObject("a").addComponent<Target>();
  Target& b = world.createObject("Broken").addComponent<Target>();
};

TEST_F(BindingTest, BindingsGetTheEventsArgumentOrTheirOwn) {
  ValueSignal e;
  bind(e, binding(a, "Set"));
  auto fixed = binding(a, "Set");
  // With its own argument the binding ignores the event's: one invoke with 0.75 gives the target
  // 0.75 from the first binding and 0.25 from this one.
  fixed.hasArgument = true;
  fixed.argument = 0.25f;
  bind(e, fixed);
  std::vector<float> heard;
  e.connect([&](const Value& v) { heard.push_back(std::get<float>(v)); });
  e.invoke(0.75f);
  EXPECT_EQ(a.got, (std::vector<float>{0.75f, 0.25f}));
  EXPECT_EQ(heard, (std::vector<float>{0.75f}));
}

TEST_F(BindingTest, DestroyedTargetIsSkipped) {
  ValueSignal e;
  bind(e, binding(b, "Set"));
  bind(e, binding(a, "Set"));
  // From here on b refers to a destroyed component and must not be touched; the binding survives
  // because it holds a Ref.
  world.destroyImmediate(b.gameObject());
  e.invoke(1.0f);
  EXPECT_EQ(a.got.size(), 1u);
}

TEST_F(BindingTest, ThrowingHandlerIsAnErrorLineAndLaterBindingsStillRun) {
  ValueSignal e;
  bind(e, binding(b, "Fail"));
  // Bound after the failing one, so it gets its value only if the exception is caught for each
  // binding and does not leave invoke.
  bind(e, binding(a, "Set"));
  e.invoke(2.0f);
  EXPECT_TRUE(log->containsError("Broken"));
  EXPECT_TRUE(log->containsError("handler failed"));
  EXPECT_EQ(a.got, (std::vector<float>{2.0f}));
}

TEST_F(BindingTest, HandlerMayRebindTheEventItWasCalledFrom) {
  ValueSignal e;
  int calls = 0;
  // Declared before the handler, which captures it by reference, and filled in when connect
  // returns. That is in time, as the handler first runs at the invoke.
  Connection self;
  self = e.connect([&](const Value&) {
    ++calls;
    // Removes the running handler and adds a binding while the event is still going through its
    // list. The first call must neither reach the new binding nor break on the change.
    self.disconnect();
    bind(e, binding(a, "Set"));
  });
  e.invoke(1.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(a.got.empty()) << "a binding added during the call waits for the next one";
  e.invoke(3.0f);
  EXPECT_EQ(a.got, (std::vector<float>{3.0f}));
  EXPECT_EQ(calls, 1);
}

TEST_F(BindingTest, ClearingBindingsKeepsWhatCodeConnectedAndListsTheRestInOrder) {
  ValueSignal e;
  bind(e, binding(a, "Set"));
  std::vector<float> heard;
  // Connected between the two bindings, so neither the listing nor the clearing can rely on
  // bindings standing together.
  e.connect([&](const Value& v) { heard.push_back(std::get<float>(v)); });
  bind(e, binding(b, "Fail"));
  std::vector<std::string> ops;
  for (const Binding* x : bindingsOf(e)) ops.push_back(x->operation);
  EXPECT_EQ(ops, (std::vector<std::string>{"Set", "Fail"}));

  clearBindings(e);
  EXPECT_TRUE(bindingsOf(e).empty());
  // The event is still usable after the clearing: one invoke reaches the code handler and the new
  // binding once each.
  bind(e, binding(a, "Set"));
  e.invoke(5.0f);
  EXPECT_EQ(heard, (std::vector<float>{5.0f}));
  EXPECT_EQ(a.got, (std::vector<float>{5.0f}));
  EXPECT_FALSE(log->containsError("handler failed")) << "the cleared binding is not called";
}

TEST_F(BindingTest, FindingABindingTakesTheFirstAcceptedAndSkipsCodeHandlers) {
  ValueSignal e;
  e.connect([](const Value&) {});
  bind(e, binding(a, "Set"));
  auto fixed = binding(b, "Set");
  fixed.hasArgument = true;
  fixed.argument = 2.0f;
  bind(e, fixed);
  const Binding* set = findBinding(e, [](const Binding& x) { return x.operation == "Set"; });
  ASSERT_NE(set, nullptr);
  // Both bindings match by name, and the one bound first wins.
  EXPECT_EQ(set->target.get(), &a);
  const Binding* withArgument = findBinding(e, [](const Binding& x) { return x.hasArgument; });
  ASSERT_NE(withArgument, nullptr);
  EXPECT_EQ(withArgument->target.get(), &b);
  // Nothing matches, so the answer is null and not some default binding.
  EXPECT_EQ(findBinding(e, [](const Binding& x) { return x.operation == "Fail"; }), nullptr);
}

TEST_F(BindingTest, ABindingToADestroyedTargetIsNoLongerListed) {
  ValueSignal e;
  bind(e, binding(b, "Set"));
  bind(e, binding(a, "Set"));
  world.destroyImmediate(b.gameObject());
  // The dead binding is left out of the list without anyone having removed it.
  ASSERT_EQ(bindingsOf(e).size(), 1u);
  EXPECT_EQ(bindingsOf(e)[0]->target.get(), &a);
}

}  // namespace
