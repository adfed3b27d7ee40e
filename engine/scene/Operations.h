#pragma once
// Calling a component's bindable operations by name: scene bindings, host messages and tools
// all go through the names a component lists in its describe().
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/core/Value.h"

namespace engine {

class Component;

// The operation `name` of the component, or nothing when it lists none by that name.
std::optional<OpSlot> findOperation(Component& component, std::string_view name);

// Every operation name the component lists, in describe() order (for error lines).
std::vector<std::string> operationNames(Component& component);

// Whether `arg` can be passed to an operation taking `kind`: the same kind, an int where a float
// is taken, or any argument for an operation that takes none (it is dropped).
bool argumentFits(ValueKind kind, const Value& arg);

// Calls the operation `name` with `arg`. Returns false, with `error` set when given, when the
// component has no such operation or the argument does not fit. An exception thrown by the
// operation is written to the world's log and still counts as a call.
bool invokeOperation(Component& component, std::string_view name, const Value& arg = {},
                     std::string* error = nullptr);

}  // namespace engine
