#pragma once
// A begging spot. Sitting down here seats the player for the rest of the day, lays out the
// cloth, opens the pedestrian volume and, a second later, sends the spot's givers walking.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
class GameObject;
class ShapeRenderer;
class Transform;
}  // namespace engine

namespace game {

class BaggingPoint : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> sitPosition;
  engine::Ref<engine::BoxCollider> _mainboxCollider;
  engine::Ref<engine::BoxCollider> _baggingPoint_Collider;
  engine::Ref<engine::ShapeRenderer> _baggingPoint_MeshRender;
  engine::Ref<engine::GameObject> cloth;
  engine::Ref<engine::GameObject> civilianTrigger;
  std::vector<engine::Ref<engine::GameObject>> civilians;

  void describe(engine::Describer& d) override;

  void SitOnSeat();
  engine::Routine UnLockCamera();
};

}  // namespace game
