/*
 * Feeds the scene loader broken scenes and checks that a failure says where it happened and leaves
 * no objects behind. The larger table goes through loadText, which parses and then instantiates,
 * and expects lines that name file, object and field. The smaller table stops at parse, where a
 * line can name just the file. The remaining tests cover byte offsets, files on disk and randomly
 * damaged text. World, loader, log and trace are shared within a test and built anew for the next,
 * so no row sees what another left.
 */
#include <gtest/gtest.h>

#include <random>

#include "tests/engine/scene/SceneFixture.h"
#include "tests/TestNames.h"

using namespace engine;
using namespace scenetest;

namespace {

// One broken scene and the error line it must cause. The line is matched in two parts: file,
// object and field form its exact start, while message may stand anywhere in it, so a row can
// quote just the telling part of a longer text.
struct ErrorCase {
  // Also becomes the test's name once characters other than letters and digits are replaced, so
  // two rows may not differ in punctuation alone.
  const char* what;
  // Written without the surrounding list brackets, because it is pasted in after the receiver
  // objects; a row may hold several objects separated by commas.
  const char* scene;    // the objects of a scene file
  // For a fault inside a prefab this is the prefab's file followed by the instance and the scene
  // that uses it, as in prefabs/BadCrate.json (instance "Box" in scenes/Bad.json).
  const char* file;     // the file the error line names
  // Names from the root down joined by slashes, such as Hero/Kid, or "?" when a connection's
  // source id matches no object.
  const char* object;   // the object path it names
  const char* field;    // the field it names
  const char* message;  // and what is wrong
  // Null leaves the key out of the scene text altogether. The default lets rows without
  // connections stop after six values.
  const char* connections = nullptr;  // the file's connections list, when the case has one
};

// A receiver every case may bind to or refer to.
constexpr const char* kReceiver = R"({"name": "Receiver", "id": "t", "components": [{"type": "Target"}]},
                                     {"name": "Plain", "id": "plain"})";

// Rows may refer to the ids "t" and "plain", since the test puts those two objects ahead of the
// row's own. The row for an id used twice depends on this: it declares a single object with the id
// "t" and clashes with the receiver. The first row shows how a line is put together: it must start
// with scenes/Bad.json: object "Hero": field "components[0].type": and contain unknown component
// type "Nope". Indexes in field paths count from 0.
const ErrorCase kCases[] = {
    {"unknown component type", R"({"name": "Hero", "components": [{"type": "Nope"}]})", "scenes/Bad.json", "Hero",
     "components[0].type", "unknown component type \"Nope\""},
    {"unknown field", R"({"name": "Hero", "components": [{"type": "Probe", "fields": {"nope": 1}}]})",
     "scenes/Bad.json", "Hero", "Probe.nope", "unknown field \"nope\" of Probe"},
    {"wrong field type", R"({"name": "Hero", "components": [{"type": "Probe", "fields": {"count": "three"}}]})",
     "scenes/Bad.json", "Hero", "Probe.count", "expected an int, got a string"},
    {"float where an int goes", R"({"name": "Hero", "components": [{"type": "Probe", "fields": {"count": 1.5}}]})",
     "scenes/Bad.json", "Hero", "Probe.count", "expected an int, got a float"},
    {"wrong type inside a struct",
     R"({"name": "Hero", "components": [{"type": "Probe", "fields": {"stats": {"hp": true}}}]})", "scenes/Bad.json",
     "Hero", "Probe.stats.hp", "expected an int, got a bool"},
    {"unknown field inside a struct",
     R"({"name": "Hero", "components": [{"type": "Probe", "fields": {"stages": [{"hp": 1}, {"mana": 2}]}}]})",
     "scenes/Bad.json", "Hero", "Probe.stages[1].mana", "unknown field \"mana\""},
    {"wrong list element", R"({"name": "Hero", "components": [{"type": "Probe", "fields": {"numbers": [1, "x"]}}]})",
     "scenes/Bad.json", "Hero", "Probe.numbers[1]", "expected an int, got a string"},
    {"bad vec3", R"({"name": "Hero", "components": [{"type": "Probe", "fields": {"offset": [1, 2]}}]})",
     "scenes/Bad.json", "Hero", "Probe.offset", "expected a vec3"},
    {"bad colour", R"({"name": "Hero", "components": [{"type": "Probe", "fields": {"tint": "#12345"}}]})",
     "scenes/Bad.json", "Hero", "Probe.tint", "expected a colour"},
    {"unknown enum value", R"({"name": "Hero", "components": [{"type": "Probe", "fields": {"mood": "Sleepy"}}]})",
     "scenes/Bad.json", "Hero", "Probe.mood", "unknown value \"Sleepy\" (one of Calm, Angry)"},
    {"unknown object reference", R"({"name": "Hero", "components": [{"type": "Probe", "fields": {"buddy": "ghost"}}]})",
     "scenes/Bad.json", "Hero", "Probe.buddy", "unknown id \"ghost\""},
    {"unknown component reference",
     R"({"name": "Hero", "components": [{"type": "Probe", "fields": {"target": "ghost"}}]})", "scenes/Bad.json", "Hero",
     "Probe.target", "unknown id \"ghost\""},
    {"reference to an object without the component",
     R"({"name": "Hero", "components": [{"type": "Probe", "fields": {"target": "plain"}}]})", "scenes/Bad.json", "Hero",
     "Probe.target", "object \"plain\" has no Target"},
    {"missing asset", R"({"name": "Hero", "components": [{"type": "Probe", "fields": {"icon": "icons/none.png"}}]})",
     "scenes/Bad.json", "Hero", "Probe.icon", "icons/none.png"},
    {"unknown operation",
     R"({"name": "Hero", "components": [{"type": "Probe", "fields": {"onPoke": [{"target": "t", "component": "Target", "op": "fly"}]}}]})",
     "scenes/Bad.json", "Hero", "Probe.onPoke[0].op", "unknown operation \"fly\" of Target (operations: ping,"},
    {"unknown operation on an object",
     R"({"name": "Hero", "components": [{"type": "Probe", "fields": {"onPoke": [{"target": "t", "op": "fly"}]}}]})",
     "scenes/Bad.json", "Hero", "Probe.onPoke[0].op",
     "no component of object \"t\" has an operation \"fly\" (Target: ping, setInt,"},
    {"operation on an object without it",
     R"({"name": "Hero", "components": [{"type": "Probe", "fields": {"onPoke": [{"target": "plain", "op": "ping"}]}}]})",
     "scenes/Bad.json", "Hero", "Probe.onPoke[0].op", "no component of object \"plain\" has an operation \"ping\""},
    {"binding to a missing component",
     R"({"name": "Hero", "components": [{"type": "Probe", "fields": {"onPoke": [{"target": "plain", "component": "Target", "op": "ping"}]}}]})",
     "scenes/Bad.json", "Hero", "Probe.onPoke[0].component", "object \"plain\" has no Target"},
    {"binding to an unknown target",
     R"({"name": "Hero", "components": [{"type": "Probe", "fields": {"onPoke": [{"target": "ghost", "op": "ping"}]}}]})",
     "scenes/Bad.json", "Hero", "Probe.onPoke[0].target", "unknown id \"ghost\""},
    {"argument of the wrong kind",
     R"({"name": "Hero", "components": [{"type": "Probe", "fields": {"onPoke": [{"target": "t", "op": "setInt", "arg": "x"}]}}]})",
     "scenes/Bad.json", "Hero", "Probe.onPoke[0].arg", "takes int, got string"},
    {"float argument to an int operation",
     R"({"name": "Hero", "components": [{"type": "Probe", "fields": {"onPoke": [{"target": "t", "op": "setInt", "arg": 1.5}]}}]})",
     "scenes/Bad.json", "Hero", "Probe.onPoke[0].arg", "takes int, got float"},
    {"argument to an operation without one",
     R"({"name": "Hero", "components": [{"type": "Probe", "fields": {"onPoke": [{"target": "t", "op": "ping", "arg": 1}]}}]})",
     "scenes/Bad.json", "Hero", "Probe.onPoke[0].arg", "takes no argument"},
    {"object argument naming an unknown id",
     R"({"name": "Hero", "components": [{"type": "Probe", "fields": {"onPoke": [{"target": "t", "op": "setObject", "arg": {"object": "ghost"}}]}}]})",
     "scenes/Bad.json", "Hero", "Probe.onPoke[0].arg.object", "unknown id \"ghost\""},
    {"component whose describe throws", R"({"name": "Hero", "components": [{"type": "Exploding", "fields": {}}]})",
     "scenes/Bad.json", "Hero", "Exploding", "describe failed: bad describe"},
    {"layer out of range", R"({"name": "Hero", "layer": 32})", "scenes/Bad.json", "Hero", "layer",
     "expected a layer 0-31"},
    {"unknown object key", R"({"name": "Hero", "colour": "red"})", "scenes/Bad.json", "Hero", "colour",
     "unknown key \"colour\""},
    {"id used twice", R"({"name": "Hero", "id": "t"})", "scenes/Bad.json", "Hero", "id", "id \"t\" is used twice"},
    {"error in a child names its path",
     R"({"name": "Hero", "children": [{"name": "Kid", "components": [{"type": "Tag", "fields": {"text": 5}}]}]})",
     "scenes/Bad.json", "Hero/Kid", "Tag.text", "expected a string, got an int"},
    {"child marked to survive loads", R"({"name": "Hero", "children": [{"name": "Kid", "surviveLoads": true}]})",
     "scenes/Bad.json", "Hero/Kid", "surviveLoads", "only a root object"},
    {"enabled on a plain component", R"({"name": "Hero", "components": [{"type": "Tag", "enabled": false}]})",
     "scenes/Bad.json", "Hero", "components[0].enabled", "Tag is not a behaviour"},
    {"transform as a component", R"({"name": "Hero", "components": [{"type": "Transform"}]})", "scenes/Bad.json",
     "Hero", "components[0].type", "every object has its Transform"},
    {"missing prefab", R"({"name": "Hero", "prefab": "Nowhere"})", "scenes/Bad.json", "Hero", "prefab",
     "prefabs/Nowhere.json: cannot open"},
    {"prefab name leaving its folder", R"({"name": "Hero", "prefab": "../scenes/First"})", "scenes/Bad.json", "Hero",
     "prefab", "not a name inside the prefabs folder"},
    {"prefab without a root", R"({"name": "Hero", "prefab": "NoRoot"})", "scenes/Bad.json", "Hero", "prefab",
     "expected an object with a \"root\""},
    {"prefab file with an unknown key", R"({"name": "Hero", "prefab": "ExtraKey"})", "scenes/Bad.json", "Hero", "prefab",
     "prefabs/ExtraKey.json: unknown key \"children\""},
    {"prefab that contains itself", R"({"prefab": "Loop"})", "prefabs/Loop.json (instance \"Loop\" in scenes/Bad.json)", "Loop/Loop", "prefab",
     "contains itself"},
    {"error inside a prefab names the prefab file", R"({"prefab": "BadCrate", "name": "Box"})",
     "prefabs/BadCrate.json (instance \"Box\" in scenes/Bad.json)", "Box/Slat", "Probe.colour",
     "unknown field \"colour\""},
    {"override of an unknown prefab id", R"({"prefab": "Crate", "overrides": [{"target": "wheel", "active": false}]})",
     "scenes/Bad.json", "Crate", "overrides[0].target", "unknown id \"wheel\" inside the prefab"},
    {"override of a component the prefab lacks",
     R"({"prefab": "Crate", "overrides": [{"component": "Target", "fields": {}}]})", "scenes/Bad.json", "Crate",
     "overrides[0].component", "the prefab's object has no Target"},
    {"override of enabled on a plain component",
     R"({"prefab": "Crate", "overrides": [{"target": "lid", "component": "Tag", "enabled": false}]})",
     "scenes/Bad.json", "Crate/Lid", "overrides[0].enabled", "Tag is not a behaviour"},
    {"override of fields without a component", R"({"prefab": "Crate", "overrides": [{"fields": {"count": 2}}]})",
     "scenes/Bad.json", "Crate", "overrides[0]", "names its \"component\""},
    {"override field of the wrong type",
     R"({"prefab": "Crate", "overrides": [{"component": "Probe", "fields": {"count": "many"}}]})", "scenes/Bad.json",
     "Crate", "Probe.count", "expected an int, got a string"},
    {"prefab ids stay inside the instance",
     R"({"prefab": "Crate"}, {"name": "Hero", "components": [{"type": "Probe", "fields": {"buddy": "lid"}}]})",
     "scenes/Bad.json", "Hero", "Probe.buddy", "unknown id \"lid\""},
    {"required reference left out", R"({"name": "Hero", "components": [{"type": "Needy", "fields": {
       "target": "t", "icon": "icons/a.png", "crowd": ["plain"]}}]})", "scenes/Bad.json", "Hero", "Needy.buddy",
     "required, but not set"},
    {"required reference set to null", R"({"name": "Hero", "components": [{"type": "Needy", "fields": {
       "buddy": "plain", "target": null, "icon": "icons/a.png", "crowd": ["plain"]}}]})", "scenes/Bad.json", "Hero",
     "Needy.target", "required, but not set"},
    {"required asset left out", R"({"name": "Hero", "components": [{"type": "Needy", "fields": {
       "buddy": "plain", "target": "t", "crowd": ["plain"]}}]})", "scenes/Bad.json", "Hero", "Needy.icon",
     "required, but not set"},
    {"required list with an empty entry", R"({"name": "Hero", "components": [{"type": "Needy", "fields": {
       "buddy": "plain", "target": "t", "icon": "icons/a.png", "crowd": ["plain", null]}}]})", "scenes/Bad.json",
     "Hero", "Needy.crowd[1]", "required, but not set"},
    {"required list left empty", R"({"name": "Hero", "components": [{"type": "Needy", "fields": {
       "buddy": "plain", "target": "t", "icon": "icons/a.png"}}]})", "scenes/Bad.json", "Hero", "Needy.crowd",
     "required, but the list is empty"},
    {"required reference of a component without fields", R"({"name": "Hero", "children": [{"name": "Kid",
       "components": [{"type": "Needy"}]}]})", "scenes/Bad.json", "Hero/Kid", "Needy.buddy", "required, but not set"},
    {"prefab holding a number beyond a double", R"({"name": "Hero", "prefab": "Overflowing"})", "scenes/Bad.json",
     "Hero", "prefab", "prefabs/Overflowing.json: not valid JSON: the number \"1e400\" is too large for a double"},
    {"number field beyond a float", R"({"name": "Hero", "components": [{"type": "Probe", "fields": {"ratio": 1e300}}]})",
     "scenes/Bad.json", "Hero", "Probe.ratio", "expected a number, got a number too large for a float (1e+300)"},
    {"position beyond a float", R"({"name": "Hero", "position": [0, -1e39, 0]})", "scenes/Bad.json", "Hero",
     "position", "expected a vec3 [x, y, z], got a list"},
    {"required reference inside a prefab", R"({"prefab": "NeedyCrate", "name": "Box"})",
     "prefabs/NeedyCrate.json (instance \"Box\" in scenes/Bad.json)", "Box", "Needy.target", "required, but not set"},
    {"connection from an unknown source", R"({"name": "Hero", "components": [{"type": "Probe"}]})", "scenes/Bad.json", "?",
     "connections[0].source", "unknown id \"ghost\"",
     R"([{"source": "ghost", "signal": "onPoke", "target": "t", "operation": "ping"}])"},
    {"connection to a signal the source lacks", R"({"name": "Hero", "id": "hero", "components": [{"type": "Probe"}]})",
     "scenes/Bad.json", "Hero", "connections[0].signal", "id \"hero\" has no event \"onClick\" (events: Probe.onPoke)",
     R"([{"source": "hero", "signal": "onClick", "target": "t", "operation": "ping"}])"},
    {"connection to an unknown operation", R"({"name": "Hero", "id": "hero", "components": [{"type": "Probe"}]})",
     "scenes/Bad.json", "Hero", "connections[0].operation", "no component of object \"t\" has an operation \"fly\"",
     R"([{"source": "hero", "signal": "onPoke", "target": "t", "operation": "fly"}])"},
    {"connection with an argument of the wrong kind",
     R"({"name": "Hero", "id": "hero", "children": [{"name": "Kid", "id": "kid", "components": [{"type": "Probe"}]}]})",
     "scenes/Bad.json", "Hero/Kid", "connections[1].argument", "takes int, got string",
     R"([{"source": "kid", "signal": "onPoke", "target": "t", "operation": "ping"},
         {"source": "kid", "signal": "onPoke", "target": "t", "operation": "setInt", "argument": "x"}])"},
    {"connection with an unknown key", R"({"name": "Hero", "id": "hero", "components": [{"type": "Probe"}]})",
     "scenes/Bad.json", "Hero", "connections[0]", "unknown key \"op\" in a connection",
     R"([{"source": "hero", "signal": "onPoke", "target": "t", "op": "ping"}])"},
};

// SceneFixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SceneLoaderErrorTest : public SceneFixture, public ::testing::WithParamInterface<ErrorCase> {};

// Builds a whole scene around the row's fragment, loads it, and then checks three things: the
// wanted line is among the errors, the log holds the errors too, and the world is as empty as
// before.
TEST_P(SceneLoaderErrorTest, NamesFileObjectAndFieldAndCreatesNothing) {
  const ErrorCase& c = GetParam();
  // This icon loader returns no asset and puts the path in its error, so the rows need no image
  // files on disk.
  world.assets().registerLoader("Icon", [](const std::filesystem::path& file, std::string& error) {
    error = "no icon at " + file.string();
    return std::shared_ptr<Asset>();
  });
  // With kReceiver's two objects in front, a row's scene X becomes {"objects": [Receiver, Plain,
  // X]}, and a connections list C adds , "connections": C before the closing brace. The row's
  // objects are therefore third and later in the file, although its error lines find them by name.
  const std::string text = std::string(R"({"objects": [)") + kReceiver + ", " + c.scene + "]" +
                           (c.connections ? std::string(R"(, "connections": )") + c.connections : "") + "}";
  // False can come from parse or from instantiate, as loadText runs both; the lines checked below
  // tell what went wrong. The file name has to be the one the table's rows expect.
  EXPECT_FALSE(loadText(text, "scenes/Bad.json"));
  // The closing colon and space belong to the prefix, so a row that expects the field
  // "connections[0]" is not satisfied by a line about "connections[0].source".
  const std::string expected = std::string(c.file) + ": object \"" + c.object + "\": field \"" + c.field + "\": ";
  // One matching line is enough, wherever it stands in the list. A scene may yield further errors
  // beside the wanted one without failing the row, so a row does not prove that its error is the
  // sole one.
  bool found = false;
  for (const auto& line : loader.errors())
    if (line.rfind(expected, 0) == 0 && line.find(c.message) != std::string::npos) found = true;
  // On a mismatch the first error is printed as a hint. The check for an empty list is needed
  // because indexing element 0 of an empty vector is undefined.
  EXPECT_TRUE(found) << "wanted: " << expected << "..." << c.message << "\ngot:\n"
                     << (loader.errors().empty() ? "nothing" : loader.errors()[0]);
  // The loader's own list and the log must agree: a caller may read errors(), while someone
  // running the program sees the log.
  for (const auto& line : loader.errors()) EXPECT_TRUE(log->containsError(line));
  // The receiver objects are valid in themselves, so an empty world shows that the whole load was
  // taken back and not just the object at fault.
  EXPECT_TRUE(world.objects().empty());
  // Running a step gives any callback still queued for a removed object its chance to fire. The
  // fixture points gTrace at traceLines, so such a call from a tracing component would show up
  // there.
  world.step(1.0f / 60);
  EXPECT_TRUE(traceLines.empty());
}

// Each row becomes a test with a readable name, so a failing case can be picked out or run alone
// by filter.
INSTANTIATE_TEST_SUITE_P(Cases, SceneLoaderErrorTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) {
                           std::string name;
                           // gtest accepts letters, digits and underscores in a parameter name, so
                           // "error in a child names its path" becomes
                           // error_in_a_child_names_its_path. The cast to unsigned char matters
                           // because std::isalnum is undefined for negative values, which a plain
                           // char may hold.
                           for (const char* p = info.param.what; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// A fault in the file as a whole, found before there is an object or a field to name.
struct FileErrorCase {
  const char* what;
  // The complete file text, unlike the fragment in ErrorCase.
  const char* text;
  // Includes the file name, as this table has no separate column for it.
  const char* message;
};

// The number in the last row fits no double, so the JSON itself is refused here. By contrast 1e300
// in the larger table is a valid double, whose limit is near 1.8e308, but exceeds a float's limit
// near 3.4e38, so that error can name the object and the field.
const FileErrorCase kFileCases[] = {
    {"not an object", "[1, 2]", "scenes/Bad.json: expected an object with a list \"objects\""},
    {"objects not a list", R"({"objects": {}})", "scenes/Bad.json: expected an object with a list \"objects\""},
    {"unknown top-level key", R"({"objects": [], "lights": []})", "scenes/Bad.json: unknown key \"lights\""},
    {"connections not a list", R"({"objects": [], "connections": {}})", "scenes/Bad.json: \"connections\" is a list"},
    {"number beyond a double", R"({"objects": [{"name": "A", "position": [0, 1e400, 0]}]})",
     "scenes/Bad.json: not valid JSON: the number \"1e400\" is too large for a double"},
};

class SceneFileErrorTest : public SceneFixture, public ::testing::WithParamInterface<FileErrorCase> {};

// Calls parse directly and creates no scene, so the null result shows that these faults stop a
// load before instantiate is reached.
TEST_P(SceneFileErrorTest, IsAnErrorLineNamingTheFile) {
  EXPECT_EQ(loader.parse(GetParam().text, "scenes/Bad.json"), nullptr);
  EXPECT_TRUE(log->containsError(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneFileErrorTest, ::testing::ValuesIn(kFileCases),
    ([](const auto& info) { return testnames::fromText(info.param.what); }));

// Adds nothing to SceneFixture; it groups the tests that take no table row under one suite name.
class SceneFileTest : public SceneFixture {};

// The JSON breaks at the second of two commas in a row, because a key has to follow the first.
TEST_F(SceneFileTest, BrokenJsonNamesTheByteOffset) {
  const std::string text = R"({"objects": [{"name": "A",, }]})";
  EXPECT_EQ(loader.parse(text, "scenes/Bad.json"), nullptr);
  // find gives the first comma at index 25, so the second is at index 26. The message counts bytes
  // from 1, hence the further + 1 below and the expected "byte 27". The colon after the number
  // keeps a longer one such as 270 from matching.
  const auto secondComma = text.find(",,") + 1;
  EXPECT_TRUE(log->containsError("scenes/Bad.json: not valid JSON at byte " + std::to_string(secondComma + 1) + ":"))
      << (loader.errors().empty() ? "" : loader.errors()[0]);
}

TEST_F(SceneFileTest, MissingFileIsAnErrorLine) {
  // A file that cannot be opened gives null, just as broken text does, so a caller needs one test
  // for both and finds the reason in the log.
  EXPECT_EQ(loader.read(dataDir() + "/scenes/Nowhere.json", "scenes/Nowhere.json"), nullptr);
  EXPECT_TRUE(log->containsError("scenes/Nowhere.json: cannot open the scene file"));
}

// Objects are built before any field is written, so a failure late in the file still takes
// back everything, and nothing was told it was created.
TEST_F(SceneFileTest, FailedLoadLeavesTheSceneEmptyAndCallsNothing) {
  // The caller creates the scene and load fills it, so what a failure has to take back is the
  // objects.
  EXPECT_FALSE(loader.load(dataDir() + "/scenes/Failing.json", world.createScene("Failing"), "scenes/Failing.json"));
  EXPECT_TRUE(world.objects().empty());
  world.step(1.0f / 60);
  EXPECT_TRUE(traceLines.empty());
  EXPECT_TRUE(log->containsError("scenes/Failing.json: object \"Wrong\": field \"components[0].type\""));
}


}  // namespace

namespace {

// Damaged copies of a valid scene either load or fail cleanly: never a crash, and a failed load
// leaves nothing behind.
TEST_F(SceneFileTest, DamagedScenesLoadOrFailCleanly) {
  // Covers many kinds of value at once, among them numbers, a colour, a vector, references by id,
  // an enum, structs, lists, event bindings, a child, and a prefab with an override, so that a
  // random edit can land in many different readers. A new field kind is worth adding here too.
  const std::string valid = R"({"objects": [
    {"name": "Button", "id": "b", "layer": 5, "components": [{"type": "Probe", "id": "p", "fields": {
      "count": 2, "ratio": 0.5, "tint": "#ff0000", "offset": [1, 2, 3], "buddy": "r", "target": "r", "mood": "Angry",
      "stats": {"hp": 3}, "numbers": [1, 2], "stages": [{"speed": 1}],
      "onPoke": [{"target": "r", "op": "setInt", "arg": 4}, {"target": "r", "op": "setObject", "arg": {"object": "b"}}]}}],
     "children": [{"name": "Kid", "active": false}]},
    {"name": "Receiver", "id": "r", "components": [{"type": "Target"}, {"type": "Tracer", "fields": {"label": "r"}}]},
    {"prefab": "Crate", "id": "c", "overrides": [{"target": "lid", "component": "Tag", "fields": {"text": "x"}}]}
  ]})";
  // The undamaged text has to load first. If it did not, failures in the rounds below would say
  // nothing about the damage.
  ASSERT_TRUE(loadText(valid));
  // Removes the intact copy before the rounds start. It has to go at once, since this test runs no
  // step in which a delayed removal could take place.
  for (auto* root : loader.roots()) world.destroyImmediate(*root);

  // With a fixed seed the same build goes through the same 400 texts on each run, so a failing
  // round can be repeated.
  std::mt19937 random(1234);
  // Rich in JSON punctuation, digits and the backslash that begins an escape, so that a single
  // replaced character often changes the structure and not just a word.
  const std::string alphabet = "{}[]\",:0.5-aeiobrtxyz \\";
  int loaded = 0;
  for (int round = 0; round < 400; ++round) {
    std::string text = valid;
    // Gives 1 to 3 edits. Heavier damage would leave fewer texts that still parse, and then
    // instantiate would hardly be exercised.
    const int edits = 1 + static_cast<int>(random() % 3);
    for (int e = 0; e < edits; ++e) {
      // The position is drawn from the current length, as earlier edits in the round may have
      // changed it. The length cannot reach zero: three edits remove at most 18 characters of a
      // text many times longer, so the remainder is well defined.
      const std::size_t at = random() % text.size();
      switch (random() % 3) {
        case 0: text[at] = alphabet[random() % alphabet.size()]; break;
        // Removes 1 to 6 characters; near the end of the text erase stops at the last one, so the
        // count needs no limit of its own.
        case 1: text.erase(at, 1 + random() % 6); break;
        // Copies 1 to 12 characters from a random place to another, which repeats pieces of valid
        // syntax such as keys, commas or brackets. substr returns a separate string, so inserting
        // into the text it came from does not disturb the copy.
        default: text.insert(at, text.substr(random() % text.size(), 1 + random() % 12)); break;
      }
    }
    // Being refused by the parser is an accepted outcome. No scene has been created at that point,
    // so the round can end without any clean-up.
    auto parsed = loader.parse(text, "scenes/Damaged.json");
    if (!parsed) continue;
    Scene& scene = world.createScene("Damaged");
    if (loader.instantiate(*parsed, scene)) {
      ++loaded;
    } else {
      // A refusal without a reason counts as a failure of the test, even if nothing was left
      // behind.
      EXPECT_FALSE(loader.errors().empty());
      // Looks at this round's scene alone, and prints the damaged text so that the case can be
      // turned into a test of its own.
      EXPECT_TRUE(world.rootObjects(scene).empty()) << text;
    }
    // Runs after success and failure alike, so objects from a round that loaded do not pile up in
    // the world over the 400 rounds.
    world.unloadScene(scene);
  }
  // Damage that keeps the JSON valid and the scene meaningful is rare but must still load.
  EXPECT_GT(loaded, 0);
}

}  // namespace
