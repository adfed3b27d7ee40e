#pragma once
// The privacy-consent screen of the start-up scene. It sits on the object that carries the
// screen's CanvasScaler and fits it to the screen's shape on its first frame. A player who has
// agreed before goes straight on to the scene at build index 1; anyone else sees `view`, the
// consent view, until he agrees (onEnter), enters without agreeing (openGame) or leaves (onExit).
// The back key closes the policy text over it (a BackKeyDialog); it never answers the consent.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class JPrivacyPolicy : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> view;

  void describe(engine::Describer& d) override;
  void start() override;
  void update() override;

  // Bound to the consent view's buttons.
  void showPP();    // the host shows its privacy-policy page
  void onExit();    // the host's exit flow
  void onEnter();   // stores the consent, then moves on
  void openGame();  // moves on without storing anything

  static bool hasAgreed(engine::World& world);

 private:
  void moveOn();
  bool movingOn_ = false;
};

}  // namespace game
