#pragma once
// The front-end screens animate their panels with legacy clips: played forwards to come in, and
// from near their end backwards to leave. These find the clip's state without crashing on a
// scene that lacks it (an error line names the field and the clip).
#include <optional>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class Animation;
class AnimationState;
class GameObject;
class Log;
}  // namespace engine

namespace game::menuclips {

// The Animation on the object itself.
engine::Animation* animationOf(const engine::Ref<engine::GameObject>& object, engine::Log& log, std::string_view field);
// The Animation on the object's first child.
engine::Animation* firstChildAnimation(const engine::Ref<engine::GameObject>& object, engine::Log& log,
                                       std::string_view field);

// Sets the clip's speed (and its time, when given, counted from the clip's start; `fromEnd`
// counts back from its length) and plays it. Nothing happens without the animation or the clip.
void play(engine::Animation* animation, std::string_view clip, float speed, std::optional<float> time = std::nullopt);
void playFromEnd(engine::Animation* animation, std::string_view clip, float beforeEnd, float speed);
// Only sets the speed, so the clip runs that way the next time it plays.
void setSpeed(engine::Animation* animation, std::string_view clip, float speed);

}  // namespace game::menuclips
