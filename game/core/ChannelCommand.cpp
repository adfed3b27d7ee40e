#include "game/core/ChannelCommand.h"

#include "engine/core/World.h"

namespace game {

// Until the channel bridge is in the build, the commands are written to the log in the bridge's
// own form and go no further.
void channelCommand(engine::World& world, const std::string& name, const std::string& parameter) {
  world.log().info("<color=#005aff> ============== Cell: " + name + " , parame: " + parameter +
                   " ============ </color>");
}

void channelTestVideoCommand(engine::World& world, const std::string& name, const std::string& rewardTag,
                             std::function<void(bool)> onResult) {
  (void)onResult;
  channelCommand(world, "Test" + name, rewardTag);
}

}  // namespace game
