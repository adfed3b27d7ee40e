#pragma once
// The loading panel: names the scene to load, loads it asynchronously once the panel's authored
// content asks (`onShown`, bound to `LoadRequired_Scene`), and shows how far the load has come on
// its bar and percentage label while the loading messages step through.
//
// Authoring a panel: put this on the panel object (hidden until a scene change), set `SceneName`
// to the scene it leads to (or leave it empty where the buttons that show the panel set it, or
// where the panel only covers a load someone else starts), point `loadingText`,
// `Percentage_Text` and `progressBar` (a filled image) at its parts, and bind `onShown` to
// `LoadRequired_Scene`.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Binding.h"
#include "engine/core/Ref.h"

namespace engine {
class AsyncOperation;
class Image;
class Text;
}  // namespace engine

namespace game {

class LoadingScript : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> loadingText;
  engine::Ref<engine::Text> Percentage_Text;
  // Keys of the messages in the game's text table.
  std::vector<std::string> loadingStrings;
  int stringCounter = 0;
  float textChangeDelay = 0.5f;
  std::string SceneName;

  // The bar that fills with the percentage; optional.
  engine::Ref<engine::Image> progressBar;
  // How fast the shown figure may climb, in whole bars per second of game time: the bar never
  // runs ahead of the load, and a load that is ready at once still fills it visibly.
  float fillSpeed = 2.0f;
  // Raised each time the panel is shown.
  engine::ValueSignal onShown;

  void describe(engine::Describer& d) override;
  void onEnable() override;
  void onDisable() override;

  engine::Routine ChangeLoading_Text();
  void ChangePercentage(int i);
  void LoadRequired_Scene();

  // The percentage the panel shows now, -1 before the first report.
  int shownPercentage() const { return shownPercentage_; }
  bool isLoading() const { return load_ != nullptr; }

 private:
  engine::Routine followLoad(std::shared_ptr<engine::AsyncOperation> load);
  void showLoadingString();

  std::shared_ptr<engine::AsyncOperation> load_;
  int shownPercentage_ = -1;
};

}  // namespace game
