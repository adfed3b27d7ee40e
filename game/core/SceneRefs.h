#pragma once
// Registry and scene references are used without checks by the day's code, because a complete
// gameplay scene always sets them. A scene that forgot one must not bring the game down, so each
// use goes through these: a missing reference becomes an error line naming the field.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/services/Log.h"

namespace game {

template <class T>
T* need(const engine::Ref<T>& ref, engine::Log& log, std::string_view field) {
  if (T* target = ref.get()) return target;
  log.error("Missing scene reference " + std::string(field));
  return nullptr;
}

// Shows or hides the referenced object; a missing one is an error line.
void setShown(const engine::Ref<engine::GameObject>& ref, bool active, engine::Log& log, std::string_view field);

// Sets a string field, found by the name its component lists in describe(), on a component whose
// concrete type this code does not know. False with an error line when there is no such field.
bool setStringField(engine::Component& component, std::string_view field, const std::string& value,
                    engine::Log& log);

}  // namespace game
