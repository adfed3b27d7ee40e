#pragma once
// Feeds named virtual axes from held keys at the start of every frame: each binding gives its
// axis -1 while its negative key is held, +1 for the positive key, 0 for both or neither.
// Writes under the input source "keyboard", so a stick or a test can drive the same axis.
#include <map>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/services/Input.h"

namespace engine {
class World;
}

namespace kit {

struct AxisKeys {
  std::string axis;
  engine::Key negative;
  engine::Key positive;
};

class KeyboardAxes : public engine::System {
 public:
  static constexpr const char* kSource = "keyboard";

  explicit KeyboardAxes(engine::Input& input) : input_(input) {}
  // WASD and the arrows for "Horizontal" / "Vertical"; J L / K I for the map's "Map X" / "Map Y".
  static std::vector<AxisKeys> defaultBindings();

  void bind(AxisKeys keys) { bindings_.push_back(std::move(keys)); }

  // On-screen sticks that stand for an axis: while at least one exists and none of them is
  // shown, the keyboard leaves that axis at 0, so the keys move what the stick would move, and
  // only when a player could touch it. A stick counts itself in when created and out when gone.
  void addStick(const std::string& axis);
  void removeStick(const std::string& axis);
  void setStickShown(const std::string& axis, bool shown);
  // Whether the keyboard drives the axis now.
  bool drives(const std::string& axis) const;
  void clearBindings();
  const std::vector<AxisKeys>& bindings() const { return bindings_; }

  void beginFrame() override;

 private:
  struct Sticks {
    int count = 0;
    int shown = 0;
  };
  // One frame's value per bound axis, kept so that a frame allocates nothing for it.
  struct AxisValue {
    const std::string* axis;
    float value;
  };
  engine::Input& input_;
  std::vector<AxisKeys> bindings_;
  std::vector<AxisValue> values_;
  std::map<std::string, Sticks> sticks_;
};

}  // namespace kit
