/*
 * Turns an authored binding into a keyed subscriber of an event, and lists or removes such
 * subscribers by their key type.
 */
#include "engine/core/Binding.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Connection bind(ValueSignal& event, Binding binding) {
  auto life = binding.target.token();
  // The handler keeps its own copy because the original is moved into the key; the target is
  // looked up at each call.
  auto handler = [b = binding](const Value& carried) {
    Component* target = b.target.get();
    if (!target || !b.op.invoke) return;
    const Value& arg = b.hasArgument ? b.argument : carried;
    target->world().guarded(target->gameObject(), b.operation.c_str(), [&] { b.op.invoke(*target, arg); });
  };
  return event.connectKeyed(std::move(binding), std::move(handler), std::move(life));
}

std::vector<const Binding*> bindingsOf(const ValueSignal& event) { return event.keys<Binding>(); }

void clearBindings(ValueSignal& event) { event.disconnectAllKeyed<Binding>(); }

}  // namespace engine
