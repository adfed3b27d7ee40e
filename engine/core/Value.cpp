/*
 * Turns a ValueKind into a lowercase word for text output; a number outside the enum gives "?"
 * instead of failing.
 */
#include "engine/core/Value.h"

namespace engine {

const char* valueKindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::None: return "none";
    case ValueKind::Int: return "int";
    case ValueKind::Float: return "float";
    case ValueKind::Bool: return "bool";
    case ValueKind::String: return "string";
    case ValueKind::Object: return "object";
  }
  return "?";
}

}  // namespace engine
