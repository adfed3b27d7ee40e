#pragma once
// The desktop host's short on-screen notice ("ADShowTost"), drawn the way a phone's toast is:
// a dark rounded strip low on the screen, over everything, for a couple of seconds of real time.
// Its objects are made on the first notice and survive scene loads.
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

namespace kit {

class HostToast {
 public:
  static constexpr double kSeconds = 2.0;

  explicit HostToast(engine::World& world) : world_(world) {}
  void show(const std::string& text, double now);
  // Hides the notice once its time is up.
  void tick(double now);
  bool shown() const;
  std::string text() const;

 private:
  void build();
  engine::World& world_;
  engine::Ref<engine::GameObject> root_;
  engine::Ref<engine::GameObject> strip_;
  engine::Ref<engine::Text> label_;
  double hideAt_ = 0.0;
};

}  // namespace kit
