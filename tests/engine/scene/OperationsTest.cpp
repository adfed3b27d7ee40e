/*
 * Calls component operations by name, the way scene bindings do, and checks lookup, argument
 * matching and failures. A component offers its operations through describe(); findOperation looks
 * one up and invokeOperation runs it with an optional value. Calls that reach the target are
 * recorded in its calls list, so a refused call can be told from one that ran.
 */
#include <gtest/gtest.h>

#include "engine/scene/Operations.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace engine;
using namespace scenetest;

namespace {

class Thrower : public Behaviour {
 public:
  void boom() { throw std::runtime_error("kaboom"); }
  void describe(Describer& d) override { d.op("boom", &Thrower::boom); }
};

class OperationsTest : public SceneFixture {
 protected:
  // The base fixture is built first, so the world already exists when the target is added to it.
  OperationsTest() : target(world.createObject("Receiver").addComponent<Target>()) {}
  Target& target;
};

TEST_F(OperationsTest, FindsOperationsByName) {
  auto op = findOperation(target, "setText");
  ASSERT_TRUE(op);
  EXPECT_EQ(op->arg, ValueKind::String);
  EXPECT_FALSE(findOperation(target, "SetText"));
  EXPECT_EQ(operationNames(target),
            (std::vector<std::string>{"ping", "setInt", "setFloat", "setBool", "setText", "setObject"}));
}

TEST_F(OperationsTest, InvokesWithFittingArguments) {
  EXPECT_TRUE(invokeOperation(target, "setText", std::string("callChannel")));
  // An int is accepted for a float parameter, and in the next call a value given to an operation
  // without a parameter is dropped.
  EXPECT_TRUE(invokeOperation(target, "setFloat", 3));
  EXPECT_TRUE(invokeOperation(target, "ping", std::string("ignored")));
  EXPECT_TRUE(invokeOperation(target, "ping"));
  EXPECT_EQ(target.calls, (std::vector<std::string>{"text:callChannel", "float:3.000000", "ping", "ping"}));
}

TEST_F(OperationsTest, RefusesUnknownNamesAndWrongArguments) {
  std::string error;
  EXPECT_FALSE(invokeOperation(target, "fly", {}, &error));
  EXPECT_NE(error.find("has no operation 'fly'"), std::string::npos) << error;
  EXPECT_FALSE(invokeOperation(target, "setInt", std::string("3"), &error));
  EXPECT_NE(error.find("takes int, not string"), std::string::npos) << error;
  // Leaving out a needed argument is refused too, not replaced by an empty string.
  EXPECT_FALSE(invokeOperation(target, "setText", {}, &error));
  EXPECT_TRUE(target.calls.empty());
}

TEST_F(OperationsTest, AnExceptionInTheOperationIsAnErrorLine) {
  auto& thrower = world.createObject("Bomb").addComponent<Thrower>();
  // True although it threw: the operation was found and run, and the exception ends up in the log
  // instead of reaching the caller.
  EXPECT_TRUE(invokeOperation(thrower, "boom"));
  EXPECT_TRUE(log->containsError("Exception in boom of 'Bomb': kaboom"));
}

}  // namespace
