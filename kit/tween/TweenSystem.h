#pragma once
// Advances every running tween of a world once a frame, in scaled time.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "kit/tween/Tween.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace kit {

enum class TweenKind { WorldPosition, LocalX };

struct TweenState {
  engine::Ref<engine::GameObject> object;
  TweenKind kind = TweenKind::WorldPosition;
  Ease ease = Ease::OutExpo;
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  float duration = 0.0f;
  float elapsed = 0.0f;
  std::uint64_t createdFrame = 0;
  std::function<void()> onComplete;
  bool finished = false;
};

class TweenSystem : public engine::System {
 public:
  explicit TweenSystem(engine::World& world) : world_(world) {}

  TweenHandle add(std::shared_ptr<TweenState> tween);
  std::size_t activeCount() const { return tweens_.size() + incoming_.size(); }

  void update() override;

 private:
  void apply(TweenState& t, float fraction);

  engine::World& world_;
  std::vector<std::shared_ptr<TweenState>> tweens_;
  // Tweens made while the list is being walked (by a callback) join it afterwards.
  std::vector<std::shared_ptr<TweenState>> incoming_;
  bool updating_ = false;
};

}  // namespace kit
