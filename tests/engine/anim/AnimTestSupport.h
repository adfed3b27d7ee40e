#pragma once
// A world with the animation system and a log capture, and clips made in code.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/installAnimation.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"

namespace animtest {

struct AnimWorld {
  engine::World world;
  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  AnimWorld() {
    world.log().addSink(log);
    engine::installAnimation(world);
  }
  // Steps whole frames of `dt` until about `seconds` have passed.
  void run(float seconds, float dt = 0.05f) {
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) world.step(dt);
  }
};

inline std::shared_ptr<engine::AnimationClip> ramp(std::string name, std::string property, float length,
                                                   float from, float to,
                                                   engine::WrapMode mode = engine::WrapMode::Once,
                                                   std::string path = "") {
  auto clip = std::make_shared<engine::AnimationClip>(std::move(name), length, mode);
  engine::AnimationCurve curve;
  curve.path = std::move(path);
  curve.property = std::move(property);
  curve.keys = {{0.0f, from}, {length, to}};
  clip->addCurve(std::move(curve));
  return clip;
}

}  // namespace animtest
