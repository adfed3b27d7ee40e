#pragma once
// The objective pointer of coin days: a marker with the distance above an on-screen target, an
// arrow turned towards an off-screen one.
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class IntelligentDistanceCalculator : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> playerCamera;
  engine::Ref<engine::Transform> targetDestination;
  engine::Ref<engine::GameObject> arrow2D_Object;
  engine::Ref<engine::Image> arrowImage;
  engine::Ref<engine::Image> destinatonImage;
  engine::Ref<engine::Text> distanceWithArrow_Text;
  engine::Ref<engine::Text> distanceOnDestination_Text;
  glm::vec3 destinationPosition{0.0f};
  float totalDistance = 0.0f;

  void describe(engine::Describer& d) override;
  void update() override;

  // Whole metres, halves going to the even neighbour, with the unit in the language shown:
  // "12米". Looked up again only when the metres or the language change, so a steady frame
  // builds no string.
  const std::string& distanceLabel(float distance);
  static long roundHalfToEven(float value);

 private:
  std::string label_;
  long labelMetres_ = 0;
  std::uint64_t labelRevision_ = 0;
};

}  // namespace game
