#include "kit/host/HostMessageDelivery.h"

#include "engine/core/World.h"
#include "engine/scene/Operations.h"
#include "engine/services/JsonInput.h"
#include "engine/services/Log.h"
#include "kit/host/HostMessageQueue.h"

namespace kit {

namespace {

// A name from the host as an error line shows it: whole when short, else a bounded prefix.
std::string shownName(const std::string& name) {
  if (name.size() <= engine::kQuoteLimit && engine::escapeForDisplay(name) == name) return "'" + name + "'";
  return engine::quoteInput(name);
}

}  // namespace

bool deliverHostMessage(engine::World& world, const HostMessage& message) {
  const std::string what = "Host message " + shownName(message.method) + " for object " + shownName(message.object);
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
  if (!found) world.log().error(what + ": no component of that object has the method " + shownName(message.method));
  return found && ok;
}

}  // namespace kit
