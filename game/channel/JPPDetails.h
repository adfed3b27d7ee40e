#pragma once
// The privacy-text view: `show` asks the host for the policy text and, once it answers, puts it
// into `contetText` and opens `View` scrolled to the top. The host's "-1" means "no text": the
// view opens with what it held before.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class JPPDetails : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> contetText;
  engine::Ref<engine::GameObject> View;
  engine::Ref<engine::ScrollRect> scrollView;

  void describe(engine::Describer& d) override;

  void show();
  void hide();

  // The host's answer to the text request.
  void showText(const std::string& text);
};

}  // namespace game
