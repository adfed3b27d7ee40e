#pragma once
// A short burst of coins behind the won panel's title: each child flies out from the burst's
// centre to where the scene put it, growing, and fades in the last part of the flight. It plays
// each time its object is shown and ends invisible, so the panel under it stays clear.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class WinBurst : public engine::Behaviour {
 public:
  float duration = 0.9f;  // seconds of the whole flight
  float fadeFrom = 0.55f;  // share of the flight after which the coins fade

  void describe(engine::Describer& d) override;
  void awake() override;
  void onEnable() override;
  void update() override;

  // How far along a piece is at `t` of the flight (0..1): its position share, size and alpha.
  struct Pose {
    float reach;
    float scale;
    float alpha;
  };
  static Pose poseAt(float t, float fadeFrom);

 private:
  struct Piece {
    engine::RectTransform* rect;
    engine::Image* image;
    glm::vec2 end;
    float alpha;
  };
  void pose(float t);
  std::vector<Piece> pieces_;
  float elapsed_ = 0.0f;
};

}  // namespace game
