#pragma once
// A UI event (a button's click, a scroll bar's value change, an animation's end): a list of
// authored bindings to operations by name, plus listeners added by code.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace engine {

class Event {
 public:
  struct Binding {
    Ref<Component> target;
    std::string operation;  // for error lines and tests
    OpSlot op;
    bool hasArgument = false;  // an authored argument; otherwise the caller's argument is passed
    Value argument;
  };

  void addBinding(Binding binding) { bindings_.push_back(std::move(binding)); }
  void clearBindings() { bindings_.clear(); }
  void addListener(std::function<void(const Value&)> listener) { listeners_.push_back(std::move(listener)); }
  void clearListeners() { listeners_.clear(); }

  // Calls every binding whose target still lives, then every listener. `argument` is what the
  // event itself carries (a scroll bar's value, for example).
  void invoke(const Value& argument = {}) const;

  const std::vector<Binding>& bindings() const { return bindings_; }
  bool empty() const { return bindings_.empty() && listeners_.empty(); }

 private:
  std::vector<Binding> bindings_;
  std::vector<std::function<void(const Value&)>> listeners_;
};

}  // namespace engine
