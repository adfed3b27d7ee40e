/*
 * Reads the panel's texts by walking from the static game manager through its references, with a
 * null check at each link, so a scene without a manager or a panel gives "" rather than a crash.
 */
#include "app/ResultsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/registry/GameManager.h"
#include "game/results/GameOverScript.h"

namespace app {

std::string shownResults(engine::World&) {
  game::GameManager* registry = game::GameManager::_Instence.get();
  if (registry == nullptr) return {};
  const engine::GameObject* panel = registry->gameOver_UI.get();
  if (panel == nullptr || !panel->activeInTree()) return {};
  const auto* results = registry->_gameOverScript.get();
  if (results == nullptr) return {};
  const engine::Text* title = results->gameOverTitle_text.get();
  const engine::Text* cash = results->go_TotalCash_Text.get();
  // An empty title counts as not shown, while an empty cash text still gives a result, one that
  // ends in a space.
  if (title == nullptr || cash == nullptr || title->text().empty()) return {};
  return "results: " + title->text() + " " + cash->text();
}

std::string shownSaveFailure(engine::World&) {
  game::GameManager* registry = game::GameManager::_Instence.get();
  const auto* results = registry ? registry->_gameOverScript.get() : nullptr;
  const engine::GameObject* line = results ? results->saveFailedLine.get() : nullptr;
  if (line == nullptr || !line->activeInTree()) return {};
  const auto* text = line->getComponent<engine::Text>();
  // A line on screen without a Text still gives a non-empty string, so it is not taken for a
  // hidden one.
  return text ? text->text() : std::string("(a line without text)");
}

}  // namespace app
