#pragma once
// A complete day driver for the tests: a GamePlayScript with every reference it requires set,
// and the objective pointer it hands its targets to, made either in code or as the objects of a
// scene text.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelConstants.h"
#include "game/day/GamePlayScript.h"
#include "game/day/IntelligentDistanceCalculator.h"

namespace daytest {

namespace parts {

inline engine::GameObject& made(engine::World& world, const std::string& name, bool active = true) {
  engine::GameObject& o = world.createObject(name);
  o.setActive(active);
  return o;
}

inline engine::Text& label(engine::World& world, const std::string& name) {
  return made(world, name).addComponent<engine::Text>();
}

}  // namespace parts

// The objective pointer on an object of its own, looking through a camera object of its own,
// with its arrow, marker and both distance labels.
inline game::IntelligentDistanceCalculator& addCompletePointer(engine::World& world) {
  auto& pointer = parts::made(world, "Pointer").addComponent<game::IntelligentDistanceCalculator>();
  engine::GameObject& eye = parts::made(world, "PlayerCamera");
  eye.addComponent<engine::Camera>();
  pointer.playerCamera = eye.transform();
  engine::GameObject& arrow = parts::made(world, "Arrow2D");
  pointer.arrow2D_Object = arrow;
  pointer.arrowImage = arrow.addComponent<engine::Image>();
  pointer.destinatonImage = parts::made(world, "Marker").addComponent<engine::Image>();
  pointer.distanceWithArrow_Text = parts::label(world, "ArrowLabel");
  pointer.distanceOnDestination_Text = parts::label(world, "MarkerLabel");
  return pointer;
}

// Adds a day driver to `host`: ten days of hidden contents (named "Level1".."Level10"), spawn
// points (day d at x = 10(d-1), z = 5, turned 20(d-1) degrees) and hidden objective bars; five
// pointer targets; three hidden wanted stars; its labels, the hidden objective dialog, the pause
// hint, a wake-up animation, and a complete objective pointer. Its first frame runs on the next
// step.
inline game::GamePlayScript& addCompleteDayDriver(engine::GameObject& host) {
  engine::World& world = host.world();
  auto& driver = host.addComponent<game::GamePlayScript>();
  for (int i = 0; i < game::LevelConstants::kDays; ++i) {
    const std::string day = std::to_string(i + 1);
    driver.LevelsObject.emplace_back(parts::made(world, "Level" + day, false));
    engine::GameObject& spawn = parts::made(world, "Spawn" + day);
    spawn.transform().setPosition({float(i) * 10.0f, 0.0f, 5.0f});
    spawn.transform().setEulerAngles({0.0f, float(i) * 20.0f, 0.0f});
    driver.LevelSpawnPoint.emplace_back(spawn);
    driver.currentObjective_Bar.emplace_back(parts::made(world, "Bar" + day, false));
  }
  for (int i = 0; i < 5; ++i) driver.arrowTarget.emplace_back(parts::made(world, "Target" + std::to_string(i)).transform());
  for (int i = 0; i < 3; ++i) driver.policeStars.emplace_back(parts::made(world, "Star" + std::to_string(i), false));
  driver.objective_Text = parts::label(world, "objective_Text");
  driver.day_Text = parts::label(world, "day_Text");
  driver.objective_Dialog = parts::made(world, "objective_Dialog", false);
  driver.itemToCollect_Text = parts::label(world, "itemToCollect_Text");
  driver.pennisCollect_Text = parts::label(world, "pennisCollect_Text");
  driver.wakeUp_Animation = parts::made(world, "WakeUp").addComponent<engine::Animation>();
  driver.pauseHint = parts::made(world, "pauseHint");
  driver._intelligentArrow = addCompletePointer(world);
  return driver;
}

namespace parts {

inline std::string idList(const std::string& prefix, int n) {
  std::string out = "[";
  for (int i = 1; i <= n; ++i) out += (i > 1 ? ", \"" : "\"") + prefix + std::to_string(i) + "\"";
  return out + "]";
}

// Objects "<Name>1".. with ids "<prefix>1"..; object i stands at x = i.
inline std::string numberedObjects(const std::string& name, const std::string& prefix, int n, bool active) {
  std::string out;
  for (int i = 1; i <= n; ++i)
    out += ", {\"name\": \"" + name + std::to_string(i) + "\", \"id\": \"" + prefix + std::to_string(i) +
           "\", \"active\": " + (active ? "true" : "false") + ", \"position\": [" + std::to_string(i) + ", 0, 0]}";
  return out;
}

}  // namespace parts

// The same day driver as the objects of a scene text, to go into its "objects" list (joined by
// commas, none before the first or after the last). The driver stands on "GamePlay" with the id
// `driverId`; the other ids start with "day_". Day d's spawn point stands at x = d. The labels
// are named "Objective", "DayCaption", "Pennies" and "Items".
inline std::string dayDriverSceneObjects(const std::string& driverId, bool active = true) {
  using parts::idList;
  using parts::numberedObjects;
  const int days = game::LevelConstants::kDays;
  return R"({"name": "GamePlay", "id": ")" + driverId + R"(", "active": )" + (active ? "true" : "false") +
         R"(, "components": [{"type": "GamePlayScript", "fields": {
      "wakeUp_Animation": "day_wakeUp", "LevelsObject": )" + idList("day_level", days) +
         R"(, "LevelSpawnPoint": )" + idList("day_spawn", days) +
         R"(, "currentObjective_Bar": )" + idList("day_bar", days) + R"(, "arrowTarget": )" + idList("day_target", 5) +
         R"(, "policeStars": )" + idList("day_star", 3) + R"(,
      "objective_Text": "day_objective", "day_Text": "day_caption", "objective_Dialog": "day_dialog",
      "pennisCollect_Text": "day_pennies", "itemToCollect_Text": "day_items", "pauseHint": "day_hint",
      "_intelligentArrow": "day_pointer"}}]},
    {"name": "WakeUp", "id": "day_wakeUp", "components": [{"type": "Animation"}]},
    {"name": "Objective", "id": "day_objective", "components": [{"type": "Text"}]},
    {"name": "DayCaption", "id": "day_caption", "components": [{"type": "Text"}]},
    {"name": "Pennies", "id": "day_pennies", "components": [{"type": "Text"}]},
    {"name": "Items", "id": "day_items", "components": [{"type": "Text"}]},
    {"name": "Dialog", "id": "day_dialog", "active": false}, {"name": "Hint", "id": "day_hint"},
    {"name": "Pointer", "id": "day_pointer", "components": [{"type": "IntelligentDistanceCalculator", "fields": {
      "playerCamera": "day_pointerCamera", "arrow2D_Object": "day_arrow", "arrowImage": "day_arrow",
      "destinatonImage": "day_marker", "distanceWithArrow_Text": "day_arrowLabel",
      "distanceOnDestination_Text": "day_markerLabel"}}]},
    {"name": "PointerCamera", "id": "day_pointerCamera", "components": [{"type": "Camera"}]},
    {"name": "Arrow", "id": "day_arrow", "components": [{"type": "Image"}]},
    {"name": "Marker", "id": "day_marker", "components": [{"type": "Image"}]},
    {"name": "ArrowLabel", "id": "day_arrowLabel", "components": [{"type": "Text"}]},
    {"name": "MarkerLabel", "id": "day_markerLabel", "components": [{"type": "Text"}]})" +
         numberedObjects("Level", "day_level", days, false) + numberedObjects("Spawn", "day_spawn", days, true) +
         numberedObjects("Bar", "day_bar", days, false) + numberedObjects("Target", "day_target", 5, true) +
         numberedObjects("Star", "day_star", 3, false);
}

}  // namespace daytest
