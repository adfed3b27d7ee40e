#pragma once
// The results panel's report lines for test scenes: made by code and wired to a GameOverScript,
// or as scene-file objects with the id a GameOverScript's "dayReport" field names.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/results/DayReport.h"
#include "game/results/GameOverScript.h"

namespace gametest {

inline game::DayReport& addDayReport(engine::World& world, game::GameOverScript& results) {
  auto line = [&world](const char* name) -> engine::Text& {
    engine::GameObject& o = world.createObject(name);
    o.setActive(false);
    return o.addComponent<engine::Text>();
  };
  auto& report = world.createObject("DayReport").addComponent<game::DayReport>();
  report.failReason = line("FailReason");
  report.dayProgress = line("DayProgress");
  report.dayEarnings = line("DayEarnings");
  report.unlockedDay = line("UnlockedDay");
  engine::GameObject& burst = world.createObject("WinBurst");
  burst.setActive(false);
  report.winBurst = burst;
  results.dayReport = report;
  return report;
}

// Objects for a scene file, the DayReport's id being `id`; no comma before or after.
inline std::string dayReportSceneObjects(const std::string& id) {
  return R"({"name": "DayReport", "id": ")" + id + R"(", "components": [{"type": "DayReport", "fields": {
      "failReason": "failReason", "dayProgress": "dayProgress", "dayEarnings": "dayEarnings",
      "unlockedDay": "unlockedDay", "winBurst": "winBurst"}}]},
    {"name": "FailReason", "id": "failReason", "active": false, "components": [{"type": "Text"}]},
    {"name": "DayProgress", "id": "dayProgress", "active": false, "components": [{"type": "Text"}]},
    {"name": "DayEarnings", "id": "dayEarnings", "active": false, "components": [{"type": "Text"}]},
    {"name": "UnlockedDay", "id": "unlockedDay", "active": false, "components": [{"type": "Text"}]},
    {"name": "WinBurst", "id": "winBurst", "active": false})";
}

}  // namespace gametest
