#pragma once
// The authored scenes, driven like a player would: a fully installed game world reading the
// shipped assets, stepped headless at 60 frames per second.
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/services/Log.h"

namespace scenario {

constexpr float kFrame = 1.0f / 60.0f;

class ScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Starts the scene before the first frame, as the executable does.
  void loadScene(std::string_view name);
  void stepSeconds(float seconds);
  // The one object of the loaded scenes with this name, active or not; fails the test when
  // there is none or more than one.
  engine::GameObject& object(std::string_view name);
  // Clicks through the UI: a pointer press and release at the object's centre, then one frame.
  void clickOn(std::string_view name);
  // Steps onto the begging spot of a coin day that runs, through the controller, from 1.5 m in
  // front of it, until he sits; fails the test when he does not.
  void sitOnTheSpot(int day);
  std::string errorLines() const;

  std::unique_ptr<engine::World> world;
  std::shared_ptr<engine::CaptureSink> log;
};

}  // namespace scenario
