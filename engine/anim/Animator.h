#pragma once
// Boolean parameters by name, each optionally tied to clips: a clip entry plays (from its start,
// with its wrap mode; a once-clip holds its end pose) while its parameter has the entry's value.
// Parameters are the authored ones plus those the clip entries name; setting any other name is
// an error line and changes nothing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Animator : public Behaviour {
 public:
  struct Parameter {
    std::string name;
    bool value = false;
    void describe(Describer& d);
  };
  struct BoolClip {
    std::string parameter;
    bool whenValue = true;
    AssetRef<AnimationClip> clip;
    void describe(Describer& d);
  };

  // Authored fields.
  std::vector<Parameter> parameters;
  std::vector<BoolClip> clips;

  void describe(Describer& d) override;

  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  bool hasParameter(std::string_view name) const;

  // Speed of every clip; 0 freezes them.
  float speed() const { return speed_; }
  void setSpeed(float s) { speed_ = s; }

  // The animation system's step.
  void advance(float deltaTime);

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  struct Running {
    bool active = false;
    float time = 0.0f;
    bool bound = false;
    bool reported = false;
    ClipBinding binding;
  };
  Parameter* findParameter(std::string_view name);
  void refresh();
  std::vector<Running> running_;  // one per entry of `clips`
  float speed_ = 1.0f;
};

}  // namespace engine
