/*
 * Drives the loading panel: enabling it starts the advancing hint texts and fires onShown, while
 * LoadRequired_Scene starts an asynchronous load and hands it to followLoad. That routine moves
 * the percentage towards the real progress frame by frame and holds back the new scene's
 * activation until the full bar has had a frame to be drawn. load_ marks a load under way, so it
 * blocks a second one and lets onDisable release the hold.
 */
#include "game/frontend/LoadingScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/AsyncOperation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void LoadingScript::describe(engine::Describer& d) {
  d.field("loadingText", loadingText, engine::kRequired);
  d.field("Percentage_Text", Percentage_Text, engine::kRequired);
  d.field("loadingStrings", loadingStrings);
  d.field("stringCounter", stringCounter);
  d.field("textChangeDelay", textChangeDelay);
  d.field("SceneName", SceneName);
  d.field("progressBar", progressBar, engine::kRequired);
  d.field("fillSpeed", fillSpeed);
  d.field("onShown", onShown);
  d.op("ChangePercentage", &LoadingScript::ChangePercentage);
  d.op("LoadRequired_Scene", &LoadingScript::LoadRequired_Scene);
}

void LoadingScript::onEnable() {
  showLoadingString();
  startRoutine(ChangeLoading_Text());
  onShown.invoke();
}

void LoadingScript::onDisable() {
  // A hidden panel can no longer show the bar full; the scene change it asked for goes on.
  if (load_) load_->holdActivation(false);
}

void LoadingScript::showLoadingString() {
  if (loadingStrings.empty()) return;
  const int last = static_cast<int>(loadingStrings.size()) - 1;
  // The counter may equal the list size, so it is clamped: with three strings, 3 still shows the
  // last.
  loadingText->setKey(loadingStrings[static_cast<std::size_t>(std::clamp(stringCounter, 0, last))]);
}

engine::Routine LoadingScript::ChangeLoading_Text() {
  co_await engine::seconds(textChangeDelay);
  if (stringCounter < static_cast<int>(loadingStrings.size())) {
    stringCounter += 1;
    showLoadingString();
    // Each step starts the next one, until the counter reaches the list size.
    startRoutine(ChangeLoading_Text());
  }
}

void LoadingScript::ChangePercentage(int i) {
  shownPercentage_ = i;
  Percentage_Text->setText(std::to_string(i) + "%");
  progressBar->setFillAmount(std::clamp(i, 0, 100) / 100.0f);
}

void LoadingScript::LoadRequired_Scene() {
  engine::Log& log = world().log();
  if (SceneName.empty()) {
    // The results panel shows this panel while it loads the next scene itself.
    log.info("LoadingScript on \"" + gameObject().name() + "\": no scene named, nothing to load");
    return;
  }
  if (load_) {
    log.info("LoadingScript: \"" + SceneName + "\" is already loading");
    return;
  }
  auto* scenes = world().system<engine::SceneManager>();
  if (!scenes) {
    log.error("LoadingScript: there is no scene manager to load \"" + SceneName + "\"");
    return;
  }
  auto load = scenes->loadSceneAsync(SceneName);
  // A load that failed at once is not stored, so a later call can try again.
  if (load->isDone() && !load->error().empty()) {
    log.error("LoadingScript: \"" + SceneName + "\" cannot be loaded: " + load->error());
    return;
  }
  load->holdActivation(true);
  load_ = load;
  ChangePercentage(0);
  startRoutine(followLoad(std::move(load)));
}

engine::Routine LoadingScript::followLoad(std::shared_ptr<engine::AsyncOperation> load) {
  float shown = 0.0f;
  while (true) {
    co_await engine::nextFrame();
    if (load->isDone() && !load->error().empty()) {
      world().log().error("LoadingScript: \"" + SceneName + "\" did not load: " + load->error());
      load_.reset();
      co_return;
    }
    // A ready load counts as full whatever progress() reports, so the loop can end while
    // activation is held.
    const float real = load->isReady() ? 1.0f : std::clamp(load->progress(), 0.0f, 1.0f);
    // The bar gains at most fillSpeed per second: at 0.5 and a 0.02 s frame, 0.01.
    shown = std::min(real, shown + fillSpeed * world().time().deltaTime());
    // Zero or less turns the easing off.
    if (fillSpeed <= 0.0f) shown = real;
    // The small addition keeps rounding from losing a percent: 28.99999 counts as 29.
    const int percent = static_cast<int>(std::floor(shown * 100.0f + 1e-4f));
    if (percent != shownPercentage_) ChangePercentage(percent);
    if (percent >= 100) break;
  }
  // Let the full bar be drawn once, then let the new scene in.
  co_await engine::nextFrame();
  load->holdActivation(false);
}

}  // namespace game
