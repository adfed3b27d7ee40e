/*
 * Joins the settings from the header into store addresses and hands them to the application to
 * open.
 */
#include "game/results/GameUtilities.h"

#include <cstdlib>

#include "engine/services/Application.h"

namespace game {

std::string GameUtilities::setting(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  // getenv returns null for an unset variable, so that test must come before the first character
  // is read.
  return value != nullptr && *value != '\0' ? std::string(value) : std::string(fallback);
}

std::string GameUtilities::rateUsUrl() { return STORE_DETAILS_URL + "?id=" + PACKAGE_NAME + "&hl=en"; }

void GameUtilities::rateUsLink(engine::Application& app) { app.openUrl(rateUsUrl()); }

void GameUtilities::moreAppsLink(engine::Application& app) { app.openUrl(MORE_APPS_URL); }

}  // namespace game
