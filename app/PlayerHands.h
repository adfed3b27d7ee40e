#pragma once
// How a self-playing run reaches the game: only as a player's hand would, by pressing the
// screen. Points are in screen pixels with the origin at the bottom left, as the engine's
// pointer events have them. The plain hands put pointer events into the engine's input (the
// path a desktop window's mouse takes); a phone's hands enter as the platform's touch events.
#include <glm/vec2.hpp>

namespace engine {
class World;
}

namespace app {

class PlayerHands {
 public:
  virtual ~PlayerHands() = default;
  // A short press and release at one point.
  virtual void tap(engine::World& world, glm::vec2 at) = 0;
  // A finger held on the screen: down, dragged, lifted. `finger` tells two held fingers apart
  // (1 and up; a tap uses one of its own).
  virtual void down(engine::World& world, int finger, glm::vec2 at) = 0;
  virtual void move(engine::World& world, int finger, glm::vec2 at) = 0;
  virtual void up(engine::World& world, int finger, glm::vec2 at) = 0;
};

// Pointer events into the engine's input, for the coming frame: the mouse (pointer 0) taps,
// held fingers keep their numbers.
class PointerHands : public PlayerHands {
 public:
  void tap(engine::World& world, glm::vec2 at) override;
  void down(engine::World& world, int finger, glm::vec2 at) override;
  void move(engine::World& world, int finger, glm::vec2 at) override;
  void up(engine::World& world, int finger, glm::vec2 at) override;
};

}  // namespace app
