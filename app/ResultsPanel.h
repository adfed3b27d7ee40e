#pragma once
// What the gameplay scene's results panel says, read off the screen as a player would.
#include <string>

namespace engine {
class World;
}

namespace app {

// "results: <title> <cash>" while the results panel is shown with its title; "" otherwise.
std::string shownResults(engine::World& world);

// The results panel's line saying the won day could not be saved, while it is shown; "" otherwise.
std::string shownSaveFailure(engine::World& world);

}  // namespace app
