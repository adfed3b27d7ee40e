// The describe visitor: fields by name and kind, bindable operations, nested structs and lists.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// The value 3 sits at position 1 in the name list, so mixing up an enum's value with its index
// would show.
enum class Mood { Calm = 0, Angry = 3 };

// A plain struct, not a component. Its own describe method is what lets a list of these be visited
// element by element.
struct Waypoint {
  glm::vec3 at{0.0f};
  float pause = 0.0f;
  void describe(Describer& d) {
    d.field("at", at);
    d.field("pause", pause);
  }
};

// Carries fields of many kinds plus two operations, one without an argument and one with, so that
// one describe call exercises the different slot types.
class Described : public Behaviour {
 public:
  int count = 1;
  float speed = 2.5f;
  bool loud = false;
  std::string caption = "hi";
  Color tint;
  Mood mood = Mood::Calm;
  Ref<GameObject> target;
  Ref<Described> buddy;
  std::vector<Waypoint> route;
  std::vector<int> numbers;
  int clicks = 0;
  int lastArg = 0;

  void Click_OnClick() { ++clicks; }
  void Take(int v) { lastArg = v; }

  void describe(Describer& d) override {
    d.field("count", count);
    d.field("speed", speed);
    d.field("loud", loud);
    d.field("caption", caption);
    d.field("tint", tint);
    // The names are passed along with their numbers, since C++ gives no names for enum values at
    // run time.
    d.enumField("mood", mood, {{"Calm", 0}, {"Angry", 3}});
    d.field("target", target);
    d.field("buddy", buddy);
    d.field("route", route);
    d.field("numbers", numbers);
    d.op("Click_OnClick", &Described::Click_OnClick);
    d.op("Take", &Described::Take);
  }
};

// Records every field name with the index of its slot kind, and keeps the slots and ops.
class Recorder : public Describer {
 public:
  std::vector<std::string> names;
  std::map<std::string, FieldSlot> slots;
  std::map<std::string, OpSlot> ops;
  void visitField(std::string_view name, FieldSlot slot) override {
    names.emplace_back(name);
    slots.emplace(std::string(name), std::move(slot));
  }
  void visitOp(std::string_view name, OpSlot op) override { ops.emplace(std::string(name), std::move(op)); }
};

class DescribeTest : public ::testing::Test {
 protected:
  World world;
  // Must stay below world, because members are initialised in the order of their declaration and
  // this one is created inside it.
  Described& d = world.createObject("d").addComponent<Described>();
  Recorder rec;
  // The recorded slots point into the members of d, so writing through them changes the component
  // itself, and they are usable only while it lives.
  void SetUp() override { d.describe(rec); }
};

TEST_F(DescribeTest, FieldsComeInDescribeOrderAsSlotsThatWriteTheMembers) {
  // The order is checked on the vector because the map of slots sorts by name and would lose it.
  EXPECT_EQ(rec.names, (std::vector<std::string>{"count", "speed", "loud", "caption", "tint", "mood", "target",
                                                 "buddy", "route", "numbers"}));
  *std::get<int*>(rec.slots.at("count")) = 9;
  *std::get<float*>(rec.slots.at("speed")) = 0.5f;
  *std::get<std::string*>(rec.slots.at("caption")) = "第 3 天";
  EXPECT_EQ(d.count, 9);
  EXPECT_EQ(d.speed, 0.5f);
  EXPECT_EQ(d.caption, "第 3 天");
  // Entry 1 is the pair of Angry and 3, so the write below stores 3 and not the index 1.
  auto& mood = std::get<EnumSlot>(rec.slots.at("mood"));
  *mood.value = mood.names.at(1).second;
  EXPECT_EQ(d.mood, Mood::Angry);
}

TEST_F(DescribeTest, ComponentReferenceSlotChecksTheType) {
  auto& slot = std::get<ComponentRefSlot>(rec.slots.at("buddy"));
  auto& other = world.createObject("other").addComponent<Described>();
  EXPECT_TRUE(slot.accepts(&other));
  // A transform is a component too, but not a Described, so the slot must refuse it.
  EXPECT_FALSE(slot.accepts(&other.transform()));
  slot.set(&other);
  EXPECT_EQ(d.buddy.get(), &other);
}

TEST_F(DescribeTest, ListsResizeAndDescribeTheirElements) {
  auto list = std::get<std::shared_ptr<ListSlot>>(rec.slots.at("route"));
  // Resizing works on the component's own vector, as the next check on d.route shows.
  list->resize(2);
  EXPECT_EQ(d.route.size(), 2u);
  EXPECT_EQ(list->size(), 2u);
  // Taken after the resize, because growing a vector can move its elements and leave older slots
  // pointing at freed storage.
  auto element = std::get<StructSlot>(list->at(1));
  Recorder inner;
  element.describe(inner);
  // The element reports its fields relative to itself, with no prefix for the list or the index.
  EXPECT_EQ(inner.names, (std::vector<std::string>{"at", "pause"}));
  *std::get<float*>(inner.slots.at("pause")) = 3.0f;
  EXPECT_EQ(d.route[1].pause, 3.0f);

  auto numbers = std::get<std::shared_ptr<ListSlot>>(rec.slots.at("numbers"));
  // New elements start at zero, so writing 7 at index 2 gives 0, 0, 7.
  numbers->resize(3);
  *std::get<int*>(numbers->at(2)) = 7;
  EXPECT_EQ(d.numbers, (std::vector<int>{0, 0, 7}));
}

TEST_F(DescribeTest, OperationsCarryTheirArgumentKindAndIgnoreAMismatch) {
  ASSERT_EQ(rec.ops.count("Click_OnClick"), 1u);
  EXPECT_EQ(rec.ops.at("Click_OnClick").arg, ValueKind::None);
  // The target is passed in at the call, so an operation is not tied to the object it was recorded
  // from.
  rec.ops.at("Click_OnClick").invoke(d, Value{});
  EXPECT_EQ(d.clicks, 1);
  EXPECT_EQ(rec.ops.at("Take").arg, ValueKind::Int);
  rec.ops.at("Take").invoke(d, Value{5});
  EXPECT_EQ(d.lastArg, 5);
  // Text where an int is expected makes the call do nothing: there is no exception, and lastArg
  // keeps the 5 from before.
  rec.ops.at("Take").invoke(d, Value{std::string("five")});
  EXPECT_EQ(d.lastArg, 5);
}

}  // namespace
