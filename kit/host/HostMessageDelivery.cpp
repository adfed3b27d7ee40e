#include "kit/host/HostMessageDelivery.h"

#include "engine/core/World.h"
#include "engine/scene/Operations.h"
#include "kit/host/HostMessageQueue.h"

namespace kit {

bool deliverHostMessage(engine::World& world, const HostMessage& message) {
  const std::string what = "Host message '" + message.method + "' for object '" + message.object + "'";
  engine::GameObject* target = world.find(message.object);
  if (!target) {
    world.log().error(what + ": there is no active object of that name");
    return false;
  }
  // Copies of the refs: an operation may add or destroy components.
  std::vector<engine::Ref<engine::Component>> components;
  for (const auto& c : target->components()) components.emplace_back(c.get());
  bool found = false;
  bool ok = true;
  for (auto& ref : components) {
    engine::Component* c = ref.get();
    if (!c || !engine::findOperation(*c, message.method)) continue;
    found = true;
    std::string error;
    if (!engine::invokeOperation(*c, message.method, engine::Value(message.argument), &error)) {
      world.log().error(what + ": " + error);
      ok = false;
    }
  }
  if (!found) world.log().error(what + ": no component of that object has the method '" + message.method + "'");
  return found && ok;
}

}  // namespace kit
