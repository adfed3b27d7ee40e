#pragma once
// A keyframed animation: curves over float channels of properties of an object or its children.
// Files: assets/anim/<Name>.json (see engine/anim/README.md for the format), kind "AnimationClip".
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

// What happens when the time runs past either end of the clip.
enum class WrapMode {
  Once,          // stops at the end (at 0 when playing backwards)
  Loop,          // starts again from the other end
  PingPong,      // runs back and forth
  ClampForever,  // holds the end pose and keeps playing
};
const char* wrapModeName(WrapMode mode);
bool parseWrapMode(std::string_view text, WrapMode& out);

enum class Interpolation {
  Constant,  // holds each key's value until the next key
  Linear,
  Smooth,    // cubic through the keys, with tangents from the neighbouring keys, flat at the ends
};

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
};

struct AnimationCurve {
  std::string path;      // child path from the animated object, "" for the object itself ("Panel/Icon")
  std::string property;  // a name in the animatable-property table ("localPosition.x", "fillAmount")
  Interpolation interpolation = Interpolation::Linear;
  std::vector<Keyframe> keys;  // sorted by time

  // Before the first key the first value, after the last the last value.
  float evaluate(float time) const;
};

class AnimationClip : public Asset {
 public:
  static constexpr const char* kAssetKind = "AnimationClip";

  AnimationClip() = default;
  AnimationClip(std::string name, float length, WrapMode wrapMode)
      : name_(std::move(name)), length_(length), wrapMode_(wrapMode) {}

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  float length() const { return length_; }
  void setLength(float length) { length_ = length < 0.0f ? 0.0f : length; }
  WrapMode wrapMode() const { return wrapMode_; }
  void setWrapMode(WrapMode mode) { wrapMode_ = mode; }
  const std::vector<AnimationCurve>& curves() const { return curves_; }
  // Sorts the keys; a clip made with length 0 grows to its last key.
  void addCurve(AnimationCurve curve);

 private:
  std::string name_;
  float length_ = 0.0f;
  WrapMode wrapMode_ = WrapMode::Once;
  std::vector<AnimationCurve> curves_;
};

// Maps a playing time to the time to sample, in 0..length, for the wrap mode.
float wrapClipTime(float time, float length, WrapMode mode);

// Parses the clip file format; nullptr with `error` naming `source` and the problem.
std::shared_ptr<AnimationClip> parseAnimationClip(std::string_view json, const std::string& source,
                                                  std::string& error);
std::shared_ptr<AnimationClip> loadAnimationClip(const std::filesystem::path& file, std::string& error);

}  // namespace engine
