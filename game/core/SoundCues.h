#pragma once
// Sounds you can see: with 声音提示 ("soundcues" = 1) stored, an event whose sound carries news
// (a pedestrian's scream, the police being called, a car honking near the player, a coin handed
// over, the countdown's last seconds) shows a short caption in the middle of the HUD, where the
// player looks, for a player who plays muted or cannot hear. The newest caption replaces the
// one shown; each stays `showSeconds`. With the switch off nothing is shown.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

namespace game {

class SoundCues : public engine::Behaviour {
 public:
  void describe(engine::Describer& d) override;
  void awake() override;

  // The caption of the text key on the scene's sound cues, when there are any and they are on.
  static void Show(engine::World& world, std::string_view key);
  void show(std::string_view key);
  bool on() const { return on_; }

  // Scene values: the caption's panel and its text, and how long a caption stays.
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> caption;
  float showSeconds = 2.5f;

 private:
  engine::Routine hideLater();
  bool on_ = false;
  engine::RoutineHandle hiding_;
};

}  // namespace game
