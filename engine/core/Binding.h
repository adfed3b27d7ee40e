#pragma once
// Events that carry a Value (a button's click, a scroll bar's value change, an animation's end)
// are signals of `const Value&`. A scene binds them to operations by name: each authored binding
// is a subscriber keyed by its Binding, so the loader can replace what a prefab bound and tools
// can read what a button does, while code connects its own handlers beside them.
#include <string>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/core/Value.h"

namespace engine {

struct Binding {
  Ref<Component> target;
  std::string operation;  // for error lines and tests
  OpSlot op;
  bool hasArgument = false;  // an authored argument; otherwise the event's own argument is passed
  Value argument;
};

// Connects an authored binding. Its target is called through the world's guard, so a handler
// that throws is an error line naming the object, and the event's later subscribers still run;
// a destroyed target is skipped.
Connection bind(ValueSignal& event, Binding binding);
// The event's authored bindings, in calling order.
std::vector<const Binding*> bindingsOf(const ValueSignal& event);
// The first authored binding `pred` accepts, or none; allocates nothing (tools ask every frame).
template <class Pred>
const Binding* findBinding(const ValueSignal& event, Pred&& pred) {
  return event.findKey<Binding>(pred);
}
// Removes the authored bindings and keeps what code connected.
void clearBindings(ValueSignal& event);

}  // namespace engine
