#pragma once
// The argument an authored UI binding passes to an operation.
#include <string>
#include <variant>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;

using Value = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>>;

enum class ValueKind { None, Int, Float, Bool, String, Object };

inline ValueKind kindOf(const Value& v) { return static_cast<ValueKind>(v.index()); }
const char* valueKindName(ValueKind kind);

}  // namespace engine
