#pragma once
// A mask the host can order away ("abMask"); it also hides itself on its first frame.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/channel/ChannelViews.h"

namespace game {

class JADMask : public engine::Behaviour, public ChannelMaskView {
 public:
  engine::Ref<engine::GameObject> View;

  void describe(engine::Describer& d) override;
  void start() override { hideView(); }
  // The argument is not used.
  void Show(std::string val) override;

 private:
  void hideView();
};

}  // namespace game
