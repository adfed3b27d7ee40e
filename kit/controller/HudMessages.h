#pragma once
// The on-screen message area. ShowText puts a line in `text` for `defaultTime` seconds of scaled
// time; lines that come while one shows wait their turn, each shown for its full time. With
// nothing to show the text is emptied and disabled, and `panel` (a background, optional) hidden.
#include <deque>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace kit {

class HudMessages : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;  // empty: the first Text on this object or below
  engine::Ref<engine::GameObject> panel;
  float defaultTime = 3.0f;

  void describe(engine::Describer& d) override;
  void awake() override;
  void update() override;

  // The operation scenes and game code call.
  void ShowText(std::string message);
  void showText(std::string message, float seconds);

  bool isShowing() const { return showing_; }
  const std::string& current() const { return current_; }
  std::size_t queued() const { return queue_.size(); }
  // Seconds of scaled time until the current line goes.
  float timeLeft() const;

 private:
  struct Message {
    std::string text;
    float seconds;
  };
  void showNext();
  void setVisible(bool visible);

  std::deque<Message> queue_;
  std::string current_;
  double endsAt_ = 0.0;  // world time (scaled) at which the current line goes
  bool showing_ = false;
};

}  // namespace kit
