/*
 * Each test writes a small scene as JSON, has the loader build it into the fixture's world, then
 * inspects the live objects. Results are reached by object name or, where prefab instances are
 * compared, through the loader's root list in file order. Field tests read the component members
 * directly. Event tests invoke the event and compare the strings that Target recorded in its calls
 * list. Loads are checked with ASSERT because the lines after them dereference what was built.
 */
#include <gtest/gtest.h>

#include "tests/engine/scene/SceneFixture.h"

using namespace engine;
using namespace scenetest;

namespace {

// Adds nothing to the shared fixture except the suite name. GoogleTest constructs a new fixture
// object for each test, so nodes and ids from one test's JSON don't reach the next.
class SceneLoaderTest : public SceneFixture {};

TEST_F(SceneLoaderTest, ObjectsCarryNameTagLayerActiveTransformAndChildren) {
  ASSERT_TRUE(loadText(R"({"objects": [
    {"name": "Root", "tag": "bagging", "layer": 5, "position": [1, 2, 3], "rotation": [0, 90, 0],
     "scale": [2, 2, 2],
     "children": [{"name": "Kid", "active": false, "position": [0, 0, 1]}]}
  ]})"));
  GameObject* root = loader.roots().at(0);
  EXPECT_EQ(root->name(), "Root");
  EXPECT_EQ(root->tag(), "bagging");
  EXPECT_EQ(root->layer(), 5);
  EXPECT_EQ(root->scene()->name, "Test");
  // Position is read back unchanged because the root has no parent; its own rotation and scale
  // only affect its children.
  EXPECT_NEAR(root->transform().position().z, 3.0f, 1e-5f);
  EXPECT_NEAR(root->transform().eulerAngles().y, 90.0f, 1e-3f);
  // Must stop here on failure, since child(0) is dereferenced next.
  ASSERT_EQ(root->transform().childCount(), 1u);
  GameObject& kid = root->transform().child(0)->gameObject();
  EXPECT_EQ(kid.name(), "Kid");
  EXPECT_FALSE(kid.activeLocally());
  // Local +z of a parent turned 90 degrees about y and scaled by 2 is world +x, 2 m along.
  EXPECT_NEAR(kid.transform().position().x, 3.0f, 1e-4f);
  // The child's local offset (0, 0, 1) becomes (2, 0, 0) after the parent's scale and turn. Added
  // to the parent's (1, 2, 3), that gives x = 3 while z stays at 3.
  EXPECT_NEAR(kid.transform().position().z, 3.0f, 1e-4f);
}

TEST_F(SceneLoaderTest, EveryFieldKindIsWritten) {
  auto icon = std::make_shared<Icon>();
  // The asset is registered under its path before loading, so the field can resolve to this very
  // object and the pointer comparison below holds.
  world.assets().add("Icon", "icons/star.png", icon);
  // Holder refers to "other", which is declared after it, so this also covers references that
  // point forward in the file.
  ASSERT_TRUE(loadText(R"({"objects": [
    {"name": "Holder", "id": "holder", "components": [
      {"type": "Probe", "fields": {
        "flag": true, "count": -7, "ratio": 0.25, "label": "你好", "size": [3, 4], "offset": [1, 2, 3],
        "tint": "#ff800080", "buddy": "other", "target": "other", "icon": "icons/star.png", "mood": "Angry",
        "stats": {"hp": 9, "speed": 1.5}, "numbers": [4, 5, 6],
        "stages": [{"hp": 1}, {"speed": 2}]}}]},
    {"name": "Other", "id": "other", "components": [{"type": "Target"}]}
  ]})")) << (loader.errors().empty() ? "" : loader.errors()[0]);
  auto& p = component<Probe>("Holder");
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.count, -7);
  EXPECT_FLOAT_EQ(p.ratio, 0.25f);
  EXPECT_EQ(p.label, "你好");
  EXPECT_EQ(p.size, glm::vec2(3, 4));
  EXPECT_EQ(p.offset, glm::vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(p.tint.r, 1.0f);
  // The colour string is read as red, green, blue, alpha in pairs of hex digits: ff is 255 and
  // gives 1.0, 80 is 128 and gives about 0.502, and 00 gives 0.
  EXPECT_NEAR(p.tint.g, 128.0f / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(p.tint.b, 0.0f);
  EXPECT_NEAR(p.tint.a, 128.0f / 255.0f, 1e-6f);
  // The same id fills both reference fields. The field's type decides the result: the object
  // itself for buddy, and its Target component for target.
  EXPECT_EQ(p.buddy.get(), world.find("Other"));
  EXPECT_EQ(p.target.get(), &component<Target>("Other"));
  EXPECT_EQ(p.icon, icon);
  EXPECT_EQ(p.mood, Mood::Angry);
  EXPECT_EQ(p.stats.hp, 9);
  EXPECT_FLOAT_EQ(p.stats.speed, 1.5f);
  EXPECT_EQ(p.numbers, (std::vector<int>{4, 5, 6}));
  // Each list entry names just one member of the struct, so entries may be partial. The size is
  // asserted before the elements are indexed.
  ASSERT_EQ(p.stages.size(), 2u);
  EXPECT_EQ(p.stages[0].hp, 1);
  EXPECT_FLOAT_EQ(p.stages[1].speed, 2.0f);
}

TEST_F(SceneLoaderTest, ColourAsListAndNullReferencesClear) {
  ASSERT_TRUE(loadText(R"({"objects": [{"name": "A", "components": [
    {"type": "Probe", "fields": {"tint": [0.5, 0.25, 1], "buddy": null, "target": null, "icon": null}}]}]})"));
  auto& p = component<Probe>("A");
  // A list of three numbers has no alpha, which then becomes 1, so the colour is opaque. The list
  // values are used as they stand, not divided by 255.
  EXPECT_EQ(p.tint, (Color{0.5f, 0.25f, 1.0f, 1.0f}));
  EXPECT_FALSE(p.buddy);
  EXPECT_FALSE(p.target);
}

TEST_F(SceneLoaderTest, ComponentIdsPickOneComponentAndDisabledBehavioursStayDisabled) {
  ASSERT_TRUE(loadText(R"({"objects": [
    {"name": "Pair", "components": [{"type": "Target", "id": "first"}, {"type": "Target", "id": "second", "enabled": false}]},
    {"name": "User", "components": [{"type": "Probe", "fields": {"target": "second"}}]}
  ]})"));
  // Components come back in the order they were authored, so index 1 is the one with id "second".
  auto targets = world.find("Pair")->getComponents<Target>();
  ASSERT_EQ(targets.size(), 2u);
  // Both components have the same type on the same object, so an object id couldn't tell them
  // apart; the component id can.
  EXPECT_EQ(component<Probe>("User").target.get(), targets[1]);
  EXPECT_TRUE(targets[0]->enabled());
  // The disabled component is still created and can still be referenced; just its enabled state
  // differs.
  EXPECT_FALSE(targets[1]->enabled());
}

// Each argument kind an authored binding can carry, and a binding that passes the event's own.
TEST_F(SceneLoaderTest, BindingsCallOperationsWithEachArgumentKind) {
  // The receiver lists Tag before Target, and just one binding names the component. The others
  // still reach Target, so an operation isn't simply sent to the first component. The object
  // argument refers back to the button that owns the event.
  ASSERT_TRUE(loadText(R"({"objects": [
    {"name": "Button", "components": [{"type": "Probe", "fields": {"onPoke": [
      {"target": "t", "op": "ping"},
      {"target": "t", "component": "Target", "op": "setInt", "arg": 3},
      {"target": "t", "op": "setFloat", "arg": 2.5},
      {"target": "t", "op": "setFloat", "arg": 2},
      {"target": "t", "op": "setBool", "arg": true},
      {"target": "t", "op": "setText", "arg": "天"},
      {"target": "t", "op": "setObject", "arg": {"object": "button"}},
      {"target": "t", "op": "setFloat"}
    ]}}], "id": "button"},
    {"name": "Receiver", "id": "t", "components": [{"type": "Tag"}, {"type": "Target"}]}
  ]})")) << (loader.errors().empty() ? "" : loader.errors()[0]);
  // The value 0.75 reaches the last binding alone, because setFloat has no authored argument
  // there. Bindings with an authored argument keep it, and ping takes none.
  component<Probe>("Button").onPoke.invoke(0.75f);
  // Calls must appear in authored order. The fourth binding has the JSON integer 2 for a float
  // parameter and arrives as 2.000000, so whole numbers needn't be written with a decimal point.
  EXPECT_EQ(component<Target>("Receiver").calls,
            (std::vector<std::string>{"ping", "int:3", "float:2.500000", "float:2.000000", "bool:true", "text:天",
                                      "object:Button", "float:0.750000"}));
}

// A scene's connections list joins the same bindings an event field holds, after those the
// field was authored with, in list order; a source named by its component id picks that one.
TEST_F(SceneLoaderTest, ConnectionsAddBindingsAfterTheAuthoredOnes) {
  ASSERT_TRUE(loadText(R"({"objects": [
    {"name": "Button", "id": "button", "components": [
      {"type": "Probe", "fields": {"onPoke": [{"target": "t", "op": "ping"}]}},
      {"type": "Probe", "id": "second"}]},
    {"name": "Receiver", "id": "t", "components": [{"type": "Tag"}, {"type": "Target"}]}
  ], "connections": [
    {"source": "button", "signal": "onPoke", "target": "t", "component": "Target", "operation": "setInt", "argument": 3},
    {"source": "second", "signal": "onPoke", "target": "t", "operation": "setText", "argument": "two"},
    {"source": "button", "signal": "onPoke", "target": "t", "operation": "setFloat"}
  ]})")) << (loader.errors().empty() ? "" : loader.errors()[0]);
  auto probes = world.find("Button")->getComponents<Probe>();
  ASSERT_EQ(probes.size(), 2u);
  // The first Probe runs its authored ping, then its two connections. The authored argument 3 is
  // used as it is, while the connection without an argument receives the event's 0.5.
  probes[0]->onPoke.invoke(0.5f);
  EXPECT_EQ(component<Target>("Receiver").calls, (std::vector<std::string>{"ping", "int:3", "float:0.500000"}));
  probes[1]->onPoke.invoke();
  // The list still holds the three earlier calls, so the last entry alone is compared. Its
  // presence here and absence above show that "second" was joined to the other Probe.
  EXPECT_EQ(component<Target>("Receiver").calls.back(), "text:two");
}

// A prefab's own connections join the parts of each instance.
TEST_F(SceneLoaderTest, PrefabConnectionsJoinEachInstancesOwnParts) {
  ASSERT_TRUE(loadText(R"({"objects": [{"prefab": "Bell", "name": "BellA"}, {"prefab": "Bell", "name": "BellB"}]})"))
      << (loader.errors().empty() ? "" : loader.errors()[0]);
  auto roots = loader.roots();
  ASSERT_EQ(roots.size(), 2u);
  roots[0]->getComponent<Probe>()->onPoke.invoke();
  // The lookup starts from each root's transform. A search of the world by name couldn't say which
  // instance's Clapper it had found.
  auto* clapperA = roots[0]->transform().find("Clapper")->gameObject().getComponent<Target>();
  auto* clapperB = roots[1]->transform().find("Clapper")->gameObject().getComponent<Target>();
  EXPECT_EQ(clapperA->calls, (std::vector<std::string>{"text:ding"}));
  // Both instances share the same ids inside the prefab, so a connection resolved outside its own
  // instance would show up as a call on the wrong clapper.
  EXPECT_TRUE(clapperB->calls.empty());
}

// Required references may come from the instance's overrides; an optional one may stay empty.
TEST_F(SceneLoaderTest, RequiredReferencesSetByTheSceneOrAnOverrideLoad) {
  // This loader returns a new Icon for whatever path it is given, so the icon reference can be
  // satisfied without a file on disk.
  world.assets().registerLoader("Icon", [](const std::filesystem::path&, std::string&) {
    return std::make_shared<Icon>();
  });
  // Hero gets its references in its own fields, with the same id twice in the crowd list, which is
  // accepted. Box gets its target from the override.
  ASSERT_TRUE(loadText(R"({"objects": [
    {"name": "Receiver", "id": "t", "components": [{"type": "Target"}]},
    {"name": "Hero", "components": [{"type": "Needy", "fields": {
      "buddy": "t", "target": "t", "icon": "icons/a.png", "crowd": ["t", "t"]}}]},
    {"prefab": "NeedyCrate", "name": "Box", "overrides": [{"component": "Needy", "fields": {"target": "t"}}]}
  ]})")) << (loader.errors().empty() ? "" : loader.errors()[0]);
  EXPECT_EQ(component<Needy>("Box").target.get(), &component<Target>("Receiver"));
  // The scene never mentions spare, and the load still succeeded with it empty.
  EXPECT_FALSE(component<Needy>("Hero").spare);
}

TEST_F(SceneLoaderTest, BindingToADestroyedTargetIsSkipped) {
  ASSERT_TRUE(loadText(R"({"objects": [
    {"name": "Button", "components": [{"type": "Probe", "fields": {"onPoke": [{"target": "t", "op": "ping"}]}}]},
    {"name": "Receiver", "id": "t", "components": [{"type": "Target"}]}
  ]})"));
  // Destroyed at once, so the target is already gone when the event is invoked on the next line,
  // with no frame in between.
  world.destroyImmediate(*world.find("Receiver"));
  component<Probe>("Button").onPoke.invoke();
  EXPECT_FALSE(log->containsError("Exception"));
}

TEST_F(SceneLoaderTest, PrefabInstancesKeepTheirIdsLocalAndTakeOverrides) {
  // An override without a target applies to the instance's root, while "lid" is looked up among
  // the ids inside the prefab. The value "receiver" is a scene id, so an override can point out of
  // its instance.
  ASSERT_TRUE(loadText(R"({"objects": [
    {"prefab": "Crate", "name": "CrateA", "id": "a", "position": [5, 0, 0],
     "overrides": [{"component": "Probe", "enabled": false, "fields": {"count": 5, "target": "receiver"}},
                   {"target": "lid", "active": false},
                   {"target": "lid", "component": "Tag", "fields": {"text": "open"}}]},
    {"prefab": "Crate", "id": "b"},
    {"name": "Receiver", "id": "receiver", "components": [
      {"type": "Target"}, {"type": "Probe", "fields": {"buddy": "a"}}]}
  ]})")) << (loader.errors().empty() ? "" : loader.errors()[0]);
  auto roots = loader.roots();
  ASSERT_EQ(roots.size(), 3u);
  GameObject& a = *roots[0];
  GameObject& b = *roots[1];
  EXPECT_EQ(a.name(), "CrateA");
  // The second instance gives no name and keeps the one from the prefab.
  EXPECT_EQ(b.name(), "Crate");
  EXPECT_EQ(a.transform().position(), glm::vec3(5, 0, 0));
  auto* pa = a.getComponent<Probe>();
  auto* pb = b.getComponent<Probe>();
  EXPECT_EQ(pa->count, 5);
  // The override changed one instance's count to 5; the other still has the prefab's 1, so
  // overrides don't write back into the shared prefab data.
  EXPECT_EQ(pb->count, 1);
  EXPECT_FALSE(pa->enabled());
  EXPECT_TRUE(pb->enabled());
  EXPECT_EQ(pa->label, "crate");  // untouched by the override
  EXPECT_EQ(pa->target.get(), &component<Target>("Receiver"));
  // The prefab's own reference to "lid" finds the lid of the same instance.
  ASSERT_TRUE(pa->buddy && pb->buddy);
  // Comparing the parent's address tells the two lids apart, since they have the same name and id.
  EXPECT_EQ(&pa->buddy->transform().parent()->gameObject(), &a);
  EXPECT_EQ(&pb->buddy->transform().parent()->gameObject(), &b);
  EXPECT_FALSE(pa->buddy->activeLocally());
  EXPECT_TRUE(pb->buddy->activeLocally());
  EXPECT_EQ(pa->buddy->getComponent<Tag>()->text, "open");
  EXPECT_EQ(pb->buddy->getComponent<Tag>()->text, "closed");
  // Seen from the scene, the id given to an instance stands for its root object.
  EXPECT_EQ(world.find("Receiver")->getComponent<Probe>()->buddy.get(), &a);
}

TEST_F(SceneLoaderTest, AllCreatedCallsRunBeforeAnyFirstFrameWithFieldsAlreadySet) {
  ASSERT_TRUE(loadText(R"({"objects": [
    {"name": "One", "components": [{"type": "Tracer", "fields": {"label": "one", "peer": "two"}}],
     "children": [{"name": "Kid", "components": [{"type": "Tracer", "fields": {"label": "kid"}}]}]},
    {"name": "Two", "id": "two", "components": [{"type": "Tracer", "fields": {"label": "two"}}]},
    {"name": "Off", "active": false, "components": [{"type": "Tracer", "fields": {"label": "off"}}]}
  ]})"));
  // One frame is enough to see creation, start and update, and each appears once per active
  // object.
  world.step(1.0f / 60);
  // Objects are created in file order, a parent before its child, and each is enabled straight
  // after its awake. The first line already knows its peer Two, which comes later in the file, so
  // references are filled in before any awake runs. The inactive object leaves no line at all.
  EXPECT_EQ(traceLines, (std::vector<std::string>{"one.awake(peer Two)", "one.onEnable", "kid.awake", "kid.onEnable",
                                                   "two.awake", "two.onEnable", "one.start", "kid.start", "two.start",
                                                   "one.update", "kid.update", "two.update"}));
}

TEST_F(SceneLoaderTest, ObjectsMarkedToSurviveLoadsGoToThePersistentScene) {
  ASSERT_TRUE(loadText(R"({"objects": [{"name": "Keep", "surviveLoads": true, "children": [{"name": "Inner"}]},
                                       {"name": "Stay"}]})"));
  EXPECT_TRUE(world.find("Keep")->scene()->persistent);
  // The child has no flag of its own and follows its root into the persistent scene.
  EXPECT_TRUE(world.find("Inner")->scene()->persistent);
  EXPECT_FALSE(world.find("Stay")->scene()->persistent);
}

TEST_F(SceneLoaderTest, KeysStartingWithTwoSlashesAreNotes) {
  // Notes are placed at each level: scene, object, component, field map and binding. The key "//
  // why" shows that the prefix counts, not the whole key.
  ASSERT_TRUE(loadText(R"({"//": "the menu", "objects": [
    {"name": "A", "//": "left", "components": [{"type": "Probe", "// why": "x", "fields": {
      "count": 2, "//": "two", "onPoke": [{"target": "t", "op": "ping", "//": "sound"}]}}]},
    {"name": "T", "id": "t", "components": [{"type": "Target"}]}]})"))
      << (loader.errors().empty() ? "" : loader.errors()[0]);
  EXPECT_EQ(component<Probe>("A").count, 2);
}

TEST_F(SceneLoaderTest, ReadsSceneFilesFromDisk) {
  // Calls the loader with a path instead of going through loadText, so opening and reading a real
  // file is covered too.
  ASSERT_TRUE(loader.load(dataDir() + "/scenes/First.json", world.createScene("First"), "scenes/First.json"));
  EXPECT_NE(world.find("Marker"), nullptr);
}

}  // namespace
