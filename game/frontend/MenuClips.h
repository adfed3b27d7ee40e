#pragma once
// The front-end screens animate their panels with legacy clips: played forwards to come in, and
// from near their end backwards to leave. The panels themselves are required scene references;
// the Animation that carries the clip is looked up on them at run time, so a panel without one
// is an error line naming it, and nothing plays.
#include <optional>
#include <string_view>

namespace engine {
class Animation;
class AnimationState;
class GameObject;
class Log;
}  // namespace engine

namespace game::menuclips {

// The Animation on the object itself.
engine::Animation* animationOf(engine::GameObject& object, engine::Log& log);
// The Animation on the object's first child.
engine::Animation* firstChildAnimation(engine::GameObject& object, engine::Log& log);

// Sets the clip's speed (and its time, when given, counted from the clip's start; `fromEnd`
// counts back from its length) and plays it. Nothing happens without the animation or the clip.
void play(engine::Animation* animation, std::string_view clip, float speed, std::optional<float> time = std::nullopt);
void playFromEnd(engine::Animation* animation, std::string_view clip, float beforeEnd, float speed);
// Only sets the speed, so the clip runs that way the next time it plays.
void setSpeed(engine::Animation* animation, std::string_view clip, float speed);

}  // namespace game::menuclips
