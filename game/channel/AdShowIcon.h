#pragma once
// Shows its own object only when the channel configuration the receiver holds on this object's
// first frame allows the advertisement icon. A configuration that comes later does not change it.
#include "engine/core/Behaviour.h"

namespace game {

class AdShowIcon : public engine::Behaviour {
 public:
  void describe(engine::Describer& d) override;
  void start() override;

  void ChengeShow(bool show);
};

}  // namespace game
