/*
 * Finds and calls a component's operations by running its describe() with a collector that ignores
 * fields and keeps the operation names and the first match. Each lookup runs describe() afresh;
 * nothing is cached between calls. invokeOperation looks the operation up, checks the argument's
 * kind, converts it and calls through the world's guard.
 */
#include "engine/scene/Operations.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Walks describe() for operations only; fields are skipped.
class OpCollector : public Describer {
 public:
  explicit OpCollector(std::string_view wanted) : wanted_(wanted) {}
  void visitField(std::string_view, FieldSlot) override {}
  void visitOp(std::string_view name, OpSlot op) override {
    names.emplace_back(name);
    // When a name is listed twice the first slot is kept, though names holds both.
    if (!found && name == wanted_) found = std::move(op);
  }
  std::optional<OpSlot> found;
  std::vector<std::string> names;

 private:
  std::string_view wanted_;
};

}  // namespace

std::optional<OpSlot> findOperation(Component& component, std::string_view name) {
  OpCollector collector(name);
  component.describe(collector);
  // found is a member, so without std::move the return would copy the slot.
  return std::move(collector.found);
}

std::vector<std::string> operationNames(Component& component) {
  OpCollector collector({});
  component.describe(collector);
  return std::move(collector.names);
}

bool argumentFits(ValueKind kind, const Value& arg) {
  if (kind == ValueKind::None) return true;
  const ValueKind given = kindOf(arg);
  return given == kind || (kind == ValueKind::Float && given == ValueKind::Int);
}

bool invokeOperation(Component& component, std::string_view name, const Value& arg, std::string* error) {
  auto op = findOperation(component, name);
  // typeid on the reference gives the object's dynamic type, so the error lines name the concrete
  // component.
  const std::string typeName = component.world().registry().nameOf(std::type_index(typeid(component)));
  if (!op || !op->invoke) {
    if (error) *error = typeName + " on '" + component.name() + "' has no operation '" + std::string(name) + "'";
    return false;
  }
  if (!argumentFits(op->arg, arg)) {
    if (error)
      *error = "operation '" + std::string(name) + "' of " + typeName + " on '" + component.name() + "' takes " +
               valueKindName(op->arg) + ", not " + valueKindName(kindOf(arg));
    return false;
  }
  Value passed = arg;
  // The operation must receive the kind it declares: one that takes none gets an empty Value, and
  // an int 3 becomes 3.0f for a float.
  if (op->arg == ValueKind::None) passed = std::monostate{};
  else if (op->arg == ValueKind::Float && kindOf(arg) == ValueKind::Int) passed = static_cast<float>(std::get<int>(arg));
  // A string_view need not end in a null character, so the name is copied before c_str() is passed
  // on.
  const std::string what(name);
  component.world().guarded(component.gameObject(), what.c_str(), [&] { op->invoke(component, passed); });
  return true;
}

}  // namespace engine
