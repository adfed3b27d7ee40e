#pragma once
// Decides, frame by frame, how much of the picture to make again: nothing at all when neither the
// scene nor the canvases changed since the last presented frame; the canvases over the kept
// backdrop (the scene's last picture) when only they changed; the scene as well when it changed.
// Behind a dialog that dims the whole screen the scene is only made again at a low rate: the
// city still moves there, but a few pictures a second are all a dimmed backdrop needs, and fewer
// still while game time runs slow (the pause runs it a thousand times slower: a walker then moves
// a few millimetres a second, and one picture every two seconds follows him).
//
// No GL here: what changed is told by the frame's signatures (SceneRenderer, UiRenderer).
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace desktop {

// A frame's description, byte for byte: two frames with equal signatures draw equal pictures.
using FrameSignature = std::vector<std::uint8_t>;

enum class Redraw {
  Nothing,      // the window already shows this frame: neither draw nor present
  Canvases,     // the kept backdrop, then the canvases over it
  Everything,   // the scene and then the canvases
};

struct RedrawPlan {
  Redraw redraw = Redraw::Everything;
  // After drawing the scene, keep its picture as the backdrop for the frames to come.
  bool keepBackdrop = false;
};

class RedrawPolicy {
 public:
  // A dimmed scene is made again once this much game time has passed since its last picture...
  static constexpr float kDimmedGameInterval = 0.1f;
  // ...or, while game time runs slow, once this much real time has.
  static constexpr float kDimmedRealInterval = 2.0f;

  // `delta`: the frame's real step in seconds; `gameDelta`: the game time it advanced (scaled).
  // `mustPresent`: the frame has to reach the screen (a screenshot is read from it, the window
  // was uncovered or resized).
  RedrawPlan plan(const FrameSignature& scene, const FrameSignature& canvases, bool dimmed, float delta,
                  float gameDelta, bool mustPresent);
  // The backdrop's picture is gone (the window changed size, the GL context lost it).
  void forgetBackdrop() { backdropKept_ = false; }
  // The window's picture is gone as well as the backdrop (back from the background, where a phone
  // may have taken the GL surface away): the next frame is drawn whole and presented.
  void forgetPicture() {
    backdropKept_ = false;
    presented_ = false;
  }
  // When set, every frame is drawn whole, as before this policy (tests compare the two).
  void setRedrawAll(bool all) { redrawAll_ = all; }

 private:
  bool redrawAll_ = false;
  bool presented_ = false;        // a frame has reached the window
  bool backdropKept_ = false;     // the backdrop holds the picture of `backdropScene_`
  FrameSignature backdropScene_;  // the scene the backdrop shows
  FrameSignature lastScene_;      // the scene of the frame before
  FrameSignature shownScene_;     // the scene in the window's picture
  FrameSignature shownCanvases_;  // the canvases in the window's picture
  float backdropAge_ = 0.0f;      // real seconds since the backdrop was made
  float backdropGameAge_ = 0.0f;  // game seconds since then
};

}  // namespace desktop
