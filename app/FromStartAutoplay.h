#pragma once
// The game played from its start-up scene through a player's inputs only: the consent screen's
// agree button when it is shown, the splash, the menu's Play, the first day's card and Start in
// the day selection, then each day (played by Autoplay), the results panel's next day, and after
// the last day the main-menu button. Done once the main menu is back; the message then reads
// the progress from the preference store.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/Autoplay.h"
#include "app/AutoplayDriver.h"
#include "app/ExitCodes.h"
#include "app/PlayerHands.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

class FromStartAutoplay : public AutoplayDriver {
 public:
  // `hands` as for Autoplay: kept by the caller, null for pointer events into the engine's input.
  explicit FromStartAutoplay(int days = 3, PlayerHands* hands = nullptr);

  void beforeFrame(engine::World& world) override;
  bool finished() const override { return finished_; }
  int exitCode() const override { return exitCode_; }
  // "from start: <days> days played, cash <c>, unlocked day <u>", or why the run failed.
  const std::string& message() const override { return message_; }

  // Days completed so far.
  int daysPlayed() const { return played_; }

 private:
  void frontEnd(engine::World& world);
  void day(engine::World& world);
  void results(engine::World& world);
  // Presses the first shown, usable button bound to one of `ops` (with `arg`, when given);
  // waits between presses of the same button, as a player's finger would.
  bool pressBound(engine::World& world, const std::set<std::string>& ops, int arg = -1);
  void fail(const std::string& why);

  PlayerHands& hands() { return hands_ ? *hands_ : pointerHands_; }

  int days_;
  PlayerHands* hands_;
  PointerHands pointerHands_;
  int played_ = 0;
  double now_ = 0.0;
  double budget_;
  bool finished_ = false;
  int exitCode_ = kExitOk;
  std::string message_;

  std::unique_ptr<Autoplay> today_;
  const void* todayRegistry_ = nullptr;
  double resultsSince_ = -1.0;
  double promptSince_ = -1.0;
  bool leftForMenu_ = false;
  std::map<const engine::GameObject*, double> lastPress_;
};

}  // namespace app
