#include "game/results/GameUtilities.h"

#include "engine/services/Application.h"

namespace game {

std::string GameUtilities::rateUsUrl() { return STORE_DETAILS_URL + "?id=" + PACKAGE_NAME + "&hl=en"; }

void GameUtilities::rateUsLink(engine::Application& app) { app.openUrl(rateUsUrl()); }

void GameUtilities::moreAppsLink(engine::Application& app) { app.openUrl(MORE_APPS_URL); }

}  // namespace game
