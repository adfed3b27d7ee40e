#pragma once
// A clip's curves resolved against one object: which component and channel each curve drives.
// Channels of a property that no curve drives keep the values they had when the clip was bound.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimatableProperties.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"

namespace engine {

class Log;

class ClipBinding {
 public:
  // Resolves every curve; a missing child, unknown property or missing component is an error
  // line (when `report`) naming the clip, the object and the curve, and that curve is skipped.
  // Returns false when something was skipped.
  bool bind(std::shared_ptr<const AnimationClip> clip, GameObject& root, const AnimatableProperties& properties,
            Log& log, bool report);
  // Writes the curves' values at `clipTime` (already wrapped to 0..length).
  void sample(float clipTime) const;
  bool empty() const { return targets_.empty(); }

 private:
  struct Target {
    Ref<Component> component;
    const AnimatableProperty* property = nullptr;
    PropertyValues base{};
    std::vector<std::pair<std::size_t, const AnimationCurve*>> channels;
  };
  std::shared_ptr<const AnimationClip> clip_;
  std::vector<Target> targets_;
};

// The object at `path` ("A/B", "" for root itself) under `root`, or nullptr.
GameObject* findChildByPath(GameObject& root, std::string_view path);

}  // namespace engine
