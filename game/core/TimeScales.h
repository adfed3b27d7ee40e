#pragma once
// Pausing slows the game rather than stopping it: everything timed by game time runs a thousand
// times slower, while the countdown and the needs stop on the pause flag.
namespace game {

inline constexpr float kPauseTimeScale = 0.001f;

}  // namespace game
