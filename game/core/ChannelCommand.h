#pragma once
// The day's screens talk to the host's channel services only through these two calls.
#include <functional>
#include <string>

namespace engine {
class World;
}

namespace game {

// A command without a callback, for example the native advertisement with a placement code.
void channelCommand(engine::World& world, const std::string& name, const std::string& parameter);

// A rewarded-video command in its test form; `onResult` hears whether the video was watched.
void channelTestVideoCommand(engine::World& world, const std::string& name, const std::string& rewardTag,
                             std::function<void(bool)> onResult);

}  // namespace game
