/*
 * Gates the start-up scene on a stored consent string. start() reads it through hasAgreed() and
 * either calls moveOn() at once or opens the view, whose buttons reach moveOn() directly or
 * through onEnter(), which stores the string first. moveOn() is the one place that asks for the
 * scene load, and movingOn_ keeps an accepted request from being made twice.
 */
#include "game/channel/JPrivacyPolicy.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "game/channel/ClientIde.h"
#include "game/channel/ClientIdeSystem.h"
#include "game/channel/ScreenFit.h"
#include "game/core/BackKeyDialog.h"
#include "game/core/PreferenceKeys.h"

namespace game {

namespace {
// Written by onEnter() and compared whole by hasAgreed(); with another text here, consents already
// saved would no longer count.
constexpr const char* kAgreed = "Agreed";
constexpr int kNextScene = 1;
}  // namespace

void JPrivacyPolicy::describe(engine::Describer& d) {
  d.field("view", view, engine::kRequired);
  d.op("showPP", &JPrivacyPolicy::showPP);
  d.op("onExit", &JPrivacyPolicy::onExit);
  d.op("onEnter", &JPrivacyPolicy::onEnter);
  d.op("openGame", &JPrivacyPolicy::openGame);
}

bool JPrivacyPolicy::hasAgreed(engine::World& world) {
  return world.prefs().getString(prefkeys::kPrivacyAgreed) == kAgreed;
}

void JPrivacyPolicy::start() {
  view->setActive(false);

  if (auto* scaler = gameObject().getComponent<engine::CanvasScaler>())
    fitCanvasToScreen(*scaler, world().app().screenSize());
  else
    world().log().error("JPrivacyPolicy on \"" + gameObject().name() + "\": there is no CanvasScaler on its object");

  // Consent once given is not asked for again.
  if (hasAgreed(world())) moveOn();
  else view->setActive(true);
}

void JPrivacyPolicy::update() {
  if (world().input().getKeyDown(engine::Key::Escape)) BackKeyDialog::pressTopmost(world());
}

void JPrivacyPolicy::showPP() { ClientIdeSystem::Control(world(), ClientIde::Yscl); }

void JPrivacyPolicy::onExit() { ClientIdeSystem::Control(world(), ClientIde::Quit); }

void JPrivacyPolicy::onEnter() {
  world().prefs().setString(prefkeys::kPrivacyAgreed, kAgreed);
  // Saved before the load is asked for, so the consent does not depend on what the scene change
  // does.
  world().prefs().save();
  moveOn();
}

void JPrivacyPolicy::openGame() { moveOn(); }

void JPrivacyPolicy::moveOn() {
  // A second press before the load applies would only queue the same load again.
  if (movingOn_) return;
  auto* scenes = world().system<engine::SceneManager>();
  if (!scenes) {
    world().log().error("JPrivacyPolicy: there is no scene manager to load build index 1");
    return;
  }
  // A false result leaves the flag clear, so a later press can try the load again.
  movingOn_ = scenes->loadScene(kNextScene);
}

}  // namespace game
