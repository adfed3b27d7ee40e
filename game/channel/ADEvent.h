#pragma once
// The channel panel: the buttons the host's channel configuration allows (more games, privacy
// policy, logout, the customer-service mail line), an exit button, and the logout countdown
// that quits the game `CountNum` seconds after the last logout press.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class ChannelObj;

class ADEvent : public engine::Behaviour {
 public:
  // Set on the scene object.
  engine::Ref<engine::GameObject> Email;  // carries the UI text of the mail line
  engine::Ref<engine::GameObject> MoreGame;
  engine::Ref<engine::GameObject> YsclBtn;
  engine::Ref<engine::GameObject> LogoutBtn;
  std::int32_t CountNum = 2;

  bool StartCount = false;
  float timer = 0.0f;

  void describe(engine::Describer& d) override;
  void awake() override { upGrop(); }
  void update() override;

  void upGrop();
  // Bound to the panel's buttons.
  void More();
  void yinsi();
  void Quit();
  void Logout();

  // The host's channel configuration decides which entries show.
  void applyChannel(const ChannelObj& info);
};

}  // namespace game
