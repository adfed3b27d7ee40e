#pragma once
// String fields written by the name a component lists in describe(), for components known only
// by their base type: the registry reaches the loading panel's driver that way, and the day still
// has to name the scene it loads.
#include <string>
#include <string_view>

namespace engine {
class Component;
class Log;
}  // namespace engine

namespace game {

// Sets a string field, found by the name its component lists in describe(), on a component whose
// concrete type this code does not know. False with an error line when there is no such field.
bool setStringField(engine::Component& component, std::string_view field, const std::string& value,
                    engine::Log& log);

}  // namespace game
