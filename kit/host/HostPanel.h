#pragma once
// The desktop host's card for what a phone's host would put on the screen itself: the page it
// would open (the channel's more-games page, the store page, the privacy policy with its text)
// and a rewarded video playing (a countdown). A dimmed screen with a card in the middle, over
// every canvas of the game: a title, a text that scrolls when it is long, and a close button
// when the player may close it. Its objects are made when first needed and survive scene loads.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace engine {
class GameObject;
class ScrollRect;
class Text;
class World;
}  // namespace engine

namespace kit {

class HostPanel {
 public:
  explicit HostPanel(engine::World& world) : world_(world) {}

  // A page the player reads and closes; `onClose` runs when he does.
  void showPage(const std::string& title, const std::string& body, std::function<void()> onClose = {});
  // A card without a close button, its text changed by the caller (a video's countdown).
  void showCard(const std::string& title, const std::string& body);
  void setBody(const std::string& body);
  // Hides the card (the close button does this too).
  void hide();
  // Presses the close button, as the player would.
  void close();

  bool shown() const;
  bool closable() const;
  std::string title() const;
  std::string body() const;

 private:
  void build();
  void show(const std::string& title, const std::string& body, bool closable);

  engine::World& world_;
  engine::Ref<engine::GameObject> root_;
  engine::Ref<engine::GameObject> closeButton_;
  engine::Ref<engine::Text> title_;
  engine::Ref<engine::Text> body_;
  engine::Ref<engine::ScrollRect> scroll_;
  std::function<void()> onClose_;
  engine::ScopedConnection closeClicked_;  // let go when the panel goes, whatever outlives it
};

}  // namespace kit
