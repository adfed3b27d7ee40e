/*
 * Animates the coins as a pure function of elapsed time. awake() records each coin's resting place
 * and alpha, onEnable() rewinds the clock, and update() advances it and poses every coin from the
 * recorded values.
 */
#include "game/results/WinBurst.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void WinBurst::describe(engine::Describer& d) {
  d.field("duration", duration);
  d.field("fadeFrom", fadeFrom);
}

void WinBurst::awake() {
  // The scene places each coin where its flight ends.
  for (engine::Transform* child : transform().children()) {
    auto* rect = child->gameObject().getComponent<engine::RectTransform>();
    auto* image = child->gameObject().getComponent<engine::Image>();
    if (!rect || !image) continue;
    // Recorded once, before the first pose moves the coin to the centre and changes its alpha.
    pieces_.push_back(Piece{rect, image, rect->anchoredPosition(), image->color().a});
  }
}

WinBurst::Pose WinBurst::poseAt(float t, float fadeFrom) {
  t = std::clamp(t, 0.0f, 1.0f);
  // At t = 0.5 this is 1 - 0.125 = 0.875, which makes the scale 0.4 + 0.6 * 0.875 = 0.925.
  const float out = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);  // fast out, settling
  float alpha = 1.0f;
  // Tested first, so the coins also end invisible when fadeFrom is 1 or more, where the fade below
  // is skipped to avoid dividing by zero.
  if (t >= 1.0f) alpha = 0.0f;
  else if (t > fadeFrom && fadeFrom < 1.0f) alpha = 1.0f - (t - fadeFrom) / (1.0f - fadeFrom);
  return Pose{out, 0.4f + 0.6f * out, alpha};
}

void WinBurst::pose(float t) {
  const Pose p = poseAt(t, fadeFrom);
  for (Piece& piece : pieces_) {
    piece.rect->setAnchoredPosition(piece.end * p.reach);
    piece.rect->transform().setLocalScale({p.scale, p.scale, 1.0f});
    engine::Color c = piece.image->color();
    // Scaled from the recorded alpha, not the current one, or the fade would compound from frame
    // to frame.
    c.a = piece.alpha * p.alpha;
    piece.image->setColor(c);
  }
}

void WinBurst::onEnable() {
  elapsed_ = 0.0f;
  pose(0.0f);
}

void WinBurst::update() {
  // The frame that passes duration is still posed, clamped to the end, before updates stop here.
  if (elapsed_ > duration) return;
  elapsed_ += world().time().deltaTime();
  pose(duration > 0.0f ? elapsed_ / duration : 1.0f);
}

}  // namespace game
