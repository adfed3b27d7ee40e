#pragma once
// The legacy animation component: named clips, one default clip, each with its own state.
// Playing a clip stops the others and keeps the clip's time, so a caller may set the time and a
// negative speed first and play the clip backwards from there. A once-clip that reaches its end
// (or 0 when playing backwards) shows its end pose, stops, rewinds to 0 and raises onEnd with
// the clip's name. Clips advance in scaled time, once a frame, in the animation system.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Binding.h"

namespace engine {

class Animation : public Behaviour {
 public:
  // Authored fields.
  AssetRef<AnimationClip> clip;                // the default clip
  std::vector<AssetRef<AnimationClip>> clips;  // every clip by name; the default one is added too
  bool playOnStart = true;               // plays the default clip when enabled
  ValueSignal onEnd;                                 // a once-clip finished; argument: the clip's name

  void describe(Describer& d) override;

  // Plays the default clip; false (with an error line) when there is none.
  bool play();
  bool play(std::string_view clipName);
  // Stops every clip (or one) and rewinds it to 0. The pose stays where it is.
  void stop();
  void stop(std::string_view clipName);
  bool isPlaying() const;
  bool isPlaying(std::string_view clipName) const;

  // The state of a clip by name, or nullptr (with an error line) when there is no such clip.
  AnimationState* state(std::string_view clipName);
  AnimationState* findState(std::string_view clipName);  // without the error line
  // Adds a clip made in code (replacing one of the same name).
  void addClip(std::shared_ptr<AnimationClip> clip);

  // Writes the pose of every playing clip at its current time.
  void sample();
  // The animation system's step: advances playing clips by `deltaTime` and samples them.
  void advance(float deltaTime);

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  // Bindable operations.
  void playDefault() { play(); }
  void playClip(std::string clipName) { play(clipName); }
  void stopAll() { stop(); }

 private:
  void buildStates();
  void bindState(AnimationState& s);
  void sampleState(AnimationState& s);
  bool built_ = false;
  std::vector<std::unique_ptr<AnimationState>> states_;
};

}  // namespace engine
