#pragma once
// The app's store identifiers and the two store pages the game opens.
#include <string>

namespace engine {
class Application;
}

namespace game {

struct GameUtilities {
  // The environment variable's value when it is set and not empty, else the default.
  static std::string setting(const char* variable, const char* fallback);

  // Settings, read at first use: the store's app-details page, the app's package identifier and
  // the maker's page. Each has a default a build ships with; an environment variable of the same
  // name with a CITYDAYS_ prefix (CITYDAYS_PACKAGE_NAME, ...) replaces it, for a store build or a
  // test that must not reach a real store.
  static inline std::string STORE_DETAILS_URL = setting("CITYDAYS_STORE_DETAILS_URL", "market://details");
  static inline std::string PACKAGE_NAME = setting("CITYDAYS_PACKAGE_NAME", "com.citydays.streetlife");
  static inline std::string MORE_APPS_URL = setting("CITYDAYS_MORE_APPS_URL", "market://search?q=pub:CityDays");

  // The address rateUsLink opens: the details page, "?id=", the package, "&hl=en".
  static std::string rateUsUrl();
  static void rateUsLink(engine::Application& app);
  static void moreAppsLink(engine::Application& app);
};

}  // namespace game
