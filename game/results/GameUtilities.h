#pragma once
// The app's store identifiers and the two store pages the game opens.
#include <string>

namespace engine {
class Application;
}

namespace game {

struct GameUtilities {
  // Settings: the store's app-details page, the app's package identifier, the maker's page.
  static inline std::string STORE_DETAILS_URL = "market://details";
  static inline std::string PACKAGE_NAME = "com.citydays.streetlife";
  static inline std::string MORE_APPS_URL = "market://search?q=pub:CityDays";

  // The address rateUsLink opens.
  static std::string rateUsUrl();
  static void rateUsLink(engine::Application& app);
  static void moreAppsLink(engine::Application& app);
};

}  // namespace game
