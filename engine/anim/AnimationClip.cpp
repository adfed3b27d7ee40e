/*
 * Evaluates keyframe curves, maps a playing time into a clip by its wrap mode, and builds clips
 * from JSON. Loading reads a file's text and passes it to the parser, which reads each curve and
 * adds it to the clip; adding sorts the keys, and evaluation depends on that order. A malformed or
 * unknown field rejects the whole clip, with the reason in the error text and a null result.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/services/JsonInput.h"

namespace engine {

// These are the spellings used in clip files; parseWrapMode compares against them, so a new mode
// needs its name here and its place in that function's list.
const char* wrapModeName(WrapMode mode) {
  switch (mode) {
    case WrapMode::Once: return "once";
    case WrapMode::Loop: return "loop";
    case WrapMode::PingPong: return "pingPong";
    case WrapMode::ClampForever: return "clampForever";
  }
  return "once";
}

// Matches the exact spelling, and leaves the output untouched when no mode has that name.
bool parseWrapMode(std::string_view text, WrapMode& out) {
  for (WrapMode m : {WrapMode::Once, WrapMode::Loop, WrapMode::PingPong, WrapMode::ClampForever}) {
    if (text == wrapModeName(m)) {
      out = m;
      return true;
    }
  }
  return false;
}

// Needs the keys sorted by time. Outside their range the first or last value holds, and a curve
// without keys gives 0.
float AnimationCurve::evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The time now lies strictly between the first and last key, so there is a key on either side.
  // With keys at 0, 1 and 3, time 2 finds the key at 3, so i is 1 and u is 0.5. Where two inner
  // keys share a time, the later one counts from that time on, which makes a jump.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const auto i = static_cast<std::size_t>(next - keys.begin()) - 1;
  const Keyframe& a = keys[i];
  const Keyframe& b = keys[i + 1];
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  const float u = (time - a.time) / span;
  switch (interpolation) {
    case Interpolation::Constant: return a.value;
    case Interpolation::Linear: return a.value + (b.value - a.value) * u;
    case Interpolation::Smooth: break;
  }
  // Cubic Hermite; a key's slope comes from its neighbours, end keys are flat.
  auto slope = [&](std::size_t k) {
    if (k == 0 || k + 1 >= keys.size()) return 0.0f;
    const float dt = keys[k + 1].time - keys[k - 1].time;
    return dt > 0.0f ? (keys[k + 1].value - keys[k - 1].value) / dt : 0.0f;
  };
  // Slopes are in value per second while u runs from 0 to 1, so they are scaled by the span. With
  // keys (0, 0), (1, 2) and (3, 6) the middle slope is 6 / 3 = 2, and time 0.5 gives 0.75 where
  // linear would give 1.
  const float m0 = slope(i) * span;
  const float m1 = slope(i + 1) * span;
  const float u2 = u * u;
  const float u3 = u2 * u;
  return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * m1;
}

void AnimationClip::addCurve(AnimationCurve curve) {
  // A stable sort keeps keys of equal time in the order they were given, which decides the value
  // on each side of a jump.
  std::stable_sort(curve.keys.begin(), curve.keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  // A curve can only lengthen the clip, never shorten it.
  if (!curve.keys.empty()) length_ = std::max(length_, curve.keys.back().time);
  curves_.push_back(std::move(curve));
}

// Negative times are valid for every mode. A clip without length stays at 0, which also keeps fmod
// from dividing by zero.
float wrapClipTime(float time, float length, WrapMode mode) {
  if (length <= 0.0f) return 0.0f;
  switch (mode) {
    case WrapMode::Once:
    case WrapMode::ClampForever: return std::clamp(time, 0.0f, length);
    case WrapMode::Loop: {
      // With length 2, time 5 gives 1, time -0.5 gives 1.5 and time 4 gives 2.
      float t = std::fmod(time, length);
      if (t < 0.0f) t += length;
      // The exact end of a forward loop shows the end pose rather than jumping to the start.
      if (t == 0.0f && time > 0.0f) return length;
      return t;
    }
    case WrapMode::PingPong: {
      // One round trip takes twice the length: with length 2, time 3 is on the way back and gives
      // 1. Negative times mirror positive ones, so -1 also gives 1.
      float t = std::fmod(std::fabs(time), 2.0f * length);
      return t > length ? 2.0f * length - t : t;
    }
  }
  return 0.0f;
}

namespace {

using nlohmann::json;

// Always returns false, so a caller can set the message and leave in one statement; those that
// return a pointer add a comma and nullptr.
bool fail(std::string& error, const std::string& source, const std::string& what) {
  error = "animation clip " + source + ": " + what;
  return false;
}

// Fields may come in any order, so the check for missing ones waits until all have been read. On
// failure the curve may be half filled, and the caller drops it.
bool readCurve(const json& j, std::size_t index, AnimationCurve& curve, const std::string& source,
               std::string& error) {
  const std::string where = "curve " + std::to_string(index);
  if (!j.is_object()) return fail(error, source, where + " is not an object");
  for (const auto& [key, value] : j.items()) {
    if (key == "path") {
      if (!value.is_string()) return fail(error, source, where + ": \"path\" must be a string");
      curve.path = value.get<std::string>();
    } else if (key == "property") {
      if (!value.is_string() || value.get<std::string>().empty())
        return fail(error, source, where + ": \"property\" must be a non-empty string");
      curve.property = value.get<std::string>();
    } else if (key == "interpolation") {
      // A value that is not a string becomes an empty one, which matches no name and ends in the
      // same error.
      const std::string text = value.is_string() ? value.get<std::string>() : "";
      if (text == "constant") curve.interpolation = Interpolation::Constant;
      else if (text == "linear") curve.interpolation = Interpolation::Linear;
      else if (text == "smooth") curve.interpolation = Interpolation::Smooth;
      else return fail(error, source, where + ": \"interpolation\" must be constant, linear or smooth");
    } else if (key == "keys") {
      if (!value.is_array() || value.empty()) return fail(error, source, where + ": \"keys\" must be a non-empty list");
      for (std::size_t k = 0; k < value.size(); ++k) {
        const json& pair = value[k];
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number())
          return fail(error, source, where + ": key " + std::to_string(k) + " must be [time, value]");
        float t = 0.0f, v = 0.0f;
        if (!jsonFloat(pair[0], t) || !jsonFloat(pair[1], v) || t < 0.0f)
          return fail(error, source, where + ": key " + std::to_string(k) + " needs a time >= 0 and finite numbers");
        curve.keys.push_back({t, v});
      }
    } else {
      return fail(error, source, where + ": unknown field \"" + key + "\"");
    }
  }
  if (curve.property.empty()) return fail(error, source, where + " has no \"property\"");
  if (curve.keys.empty()) return fail(error, source, where + " has no \"keys\"");
  return true;
}

}  // namespace

std::shared_ptr<AnimationClip> parseAnimationClip(std::string_view text, const std::string& source,
                                                  std::string& error) {
  json j;
  std::string why;
  if (!parseJsonInput(text, j, why)) {
    fail(error, source, "is " + why);
    return nullptr;
  }
  if (!j.is_object()) {
    fail(error, source, "must be a JSON object");
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>();
  // The file's stem is the default name, so "clips/walk.json" gives "walk" until a "name" field
  // replaces it.
  clip->setName(std::filesystem::path(source).stem().string());
  // Negative means not given; the parser rejects negative lengths, so the two cannot be confused.
  float length = -1.0f;
  for (const auto& [key, value] : j.items()) {
    if (key == "name") {
      if (!value.is_string()) return fail(error, source, "\"name\" must be a string"), nullptr;
      clip->setName(value.get<std::string>());
    } else if (key == "length") {
      if (!jsonFloat(value, length) || length < 0.0f)
        return fail(error, source, "\"length\" must be a number >= 0"), nullptr;
    } else if (key == "wrapMode") {
      WrapMode mode{};
      if (!value.is_string() || !parseWrapMode(value.get<std::string>(), mode))
        return fail(error, source, "\"wrapMode\" must be once, loop, pingPong or clampForever"), nullptr;
      clip->setWrapMode(mode);
    } else if (key == "curves") {
      if (!value.is_array()) return fail(error, source, "\"curves\" must be a list"), nullptr;
      for (std::size_t i = 0; i < value.size(); ++i) {
        AnimationCurve curve;
        if (!readCurve(value[i], i, curve, source, error)) return nullptr;
        clip->addCurve(std::move(curve));
      }
    } else {
      return fail(error, source, "unknown field \"" + key + "\""), nullptr;
    }
  }
  // Set after every curve has been added, because adding one may raise the length; the place of
  // "length" in the file therefore does not matter.
  if (length >= 0.0f) clip->setLength(length);
  return clip;
}

// The path also serves as the source name, which appears in error messages and gives the default
// clip name.
std::shared_ptr<AnimationClip> loadAnimationClip(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "animation clip " + file.string() + ": cannot open the file";
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseAnimationClip(text.str(), file.string(), error);
}

}  // namespace engine
