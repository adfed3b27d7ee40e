#include "engine/core/Event.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Event::invoke(const Value& argument) const {
  // Copies, so that a handler may rebind the event it was called from.
  const auto bindings = bindings_;
  for (const Binding& b : bindings) {
    Component* target = b.target.get();
    if (!target || !b.op.invoke) continue;
    const Value& arg = b.hasArgument ? b.argument : argument;
    target->world().guarded(target->gameObject(), b.operation.c_str(), [&] { b.op.invoke(*target, arg); });
  }
  const auto listeners = listeners_;
  for (const auto& listener : listeners) listener(argument);
}

}  // namespace engine
