/*
 * Feeds the command line's timed inputs into the world by comparing each one's frame, its seconds
 * times 60 rounded to the nearest, with the frame passed in. Nothing is remembered between calls,
 * so the caller must pass each frame number once: a skipped one loses its inputs and a repeated
 * one sends them again.
 */
#include "app/ScriptedInput.h"

#include <cstdlib>

#include "app/Options.h"
#include "engine/core/World.h"
#include "engine/services/AppNotices.h"
#include "engine/services/Input.h"
#include "engine/services/Log.h"
#include "engine/ui/UiSystem.h"

namespace app {

std::optional<ScriptedClick> parseClick(const std::string& text) {
  // The last '@' splits, so "a@b@2" names the object "a@b" at 2 seconds.
  const auto at = text.rfind('@');
  if (at == std::string::npos || at == 0) return std::nullopt;
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str() + at + 1, &end);
  // The negated comparison refuses NaN as well as negatives, and the 1e6 limit keeps the frame
  // within 60,000,000, which fits an int.
  if (end == text.c_str() + at + 1 || *end != '\0' || !(seconds >= 0.0) || seconds > 1e6) return std::nullopt;
  return ScriptedClick{text.substr(0, at), static_cast<int>(seconds * 60.0 + 0.5)};
}

void runScriptedClicks(engine::World& world, const std::vector<std::string>& clicks, int frame) {
  for (const std::string& c : clicks) {
    const auto click = parseClick(c);
    if (!click || click->frame != frame) continue;
    if (engine::GameObject* target = world.find(click->object))
      engine::click(world, *target);
    else
      world.log().error("--click: no active object \"" + click->object + "\" at frame " + std::to_string(frame));
  }
}

void runScriptedBackKey(engine::World& world, const std::vector<double>& presses, int frame) {
  for (const double seconds : presses) {
    // A press at 2 seconds goes down on frame 120 and up on 121, so the release needs a call for
    // that next frame too.
    const int at = static_cast<int>(seconds * 60.0 + 0.5);
    if (frame == at) world.input().pressKey(engine::Key::Escape);
    if (frame == at + 1) world.input().releaseKey(engine::Key::Escape);
  }
}

void runScriptedNotices(engine::World& world, const Options& o, int frame) {
  const auto send = [&](const std::vector<double>& times, engine::AppNotice notice) {
    for (const double seconds : times)
      if (static_cast<int>(seconds * 60.0 + 0.5) == frame && !engine::sendAppNotice(world, notice))
        world.log().info(std::string("--") + engine::appNoticeName(notice) + ": the app is already there");
  };
  send(o.backgroundAt, engine::AppNotice::Background);
  send(o.foregroundAt, engine::AppNotice::Foreground);
  send(o.lowMemoryAt, engine::AppNotice::LowMemory);
}

}  // namespace app
