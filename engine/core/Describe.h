#pragma once
// The describe visitor: each component lists its authored fields and bindable operations once,
// and the scene loader (or any other visitor) walks them by name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace engine {

class Component;
class GameObject;
template <class... Args>
class Signal;
// Events that carry a Value; scenes bind them to operations (engine/core/Binding.h).
using ValueSignal = Signal<const Value&>;
class Describer;

// A reference to a component of any type that passes `accepts` (a dynamic type check).
struct ComponentRefSlot {
  std::type_index type;  // the registry maps it to a name for error lines
  std::function<bool(Component*)> accepts;
  std::function<void(Component*)> set;
  std::function<Component*()> get;
};

// An asset reference; `kind` names the loader ("Sprite", "AudioClip", ...).
struct AssetSlot {
  std::string kind;
  std::function<bool(const std::shared_ptr<Asset>&)> set;  // false when the asset has the wrong type
  std::function<bool()> isSet;
};

struct EnumSlot {
  int* value;
  std::vector<std::pair<std::string, int>> names;
};

struct ListSlot;
struct StructSlot {
  std::function<void(Describer&)> describe;
};

using FieldSlot = std::variant<bool*, int*, float*, std::string*, glm::vec2*, glm::vec3*, Color*,
                               Ref<GameObject>*, ComponentRefSlot, AssetSlot, EnumSlot, StructSlot,
                               std::shared_ptr<ListSlot>, ValueSignal*>;

// A list field: resize, then describe each element as a slot.
struct ListSlot {
  std::function<std::size_t()> size;
  std::function<void(std::size_t)> resize;
  std::function<FieldSlot(std::size_t)> at;
};

// Whether a scene must set a field. A required field is a reference (to an object, a component
// or an asset) or a list of them; the scene loader fails a load that leaves one empty (a list:
// empty, or with an empty entry), so the component may use it without checking.
enum class Presence { Optional, Required };
inline constexpr Presence kRequired = Presence::Required;

namespace detail {
// References a scene can be required to set: Ref<GameObject>, Ref<SomeComponent>, AssetRef<T>,
// and lists of them.
template <class T> struct IsReferenceField : std::false_type {};
template <class T> struct IsReferenceField<Ref<T>> : std::true_type {};
template <class T> struct IsReferenceField<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<Asset, T>> {};
template <class T, class A> struct IsReferenceField<std::vector<T, A>> : IsReferenceField<T> {};
}  // namespace detail

// A bindable operation: takes no argument or one of the Value kinds.
struct OpSlot {
  ValueKind arg = ValueKind::None;
  std::function<void(Component&, const Value&)> invoke;
};

class Describer {
 public:
  virtual ~Describer() = default;

  // Implemented by visitors.
  virtual void visitField(std::string_view name, FieldSlot slot) = 0;
  virtual void visitOp(std::string_view /*name*/, OpSlot /*op*/) {}
  // Follows the visitField of a field marked required, with a slot of the same field.
  virtual void visitRequired(std::string_view /*name*/, FieldSlot /*slot*/) {}

  // Front-ends used by components' describe().
  template <class T>
  void field(std::string_view name, T& value) {
    visitField(name, slotFor(value));
  }
  template <class T>
  void field(std::string_view name, T& value, Presence presence) {
    static_assert(detail::IsReferenceField<T>::value, "only references and lists of them can be required");
    visitField(name, slotFor(value));
    if (presence == Presence::Required) visitRequired(name, slotFor(value));
  }

  template <class E>
  void enumField(std::string_view name, E& value, std::vector<std::pair<std::string, int>> names) {
    static_assert(std::is_enum_v<E> && sizeof(E) == sizeof(int));
    visitField(name, EnumSlot{reinterpret_cast<int*>(&value), std::move(names)});
  }

  template <class C>
  void op(std::string_view name, void (C::*fn)()) {
    visitOp(name, OpSlot{ValueKind::None, [fn](Component& c, const Value&) { (static_cast<C&>(c).*fn)(); }});
  }
  template <class C, class A>
  void op(std::string_view name, void (C::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    visitOp(name, OpSlot{kindFor<Arg>(), [fn](Component& c, const Value& v) {
                           if (const Arg* a = std::get_if<Arg>(&v)) (static_cast<C&>(c).*fn)(*a);
                         }});
  }

  template <class T>
  static FieldSlot slotFor(T& value);

 private:
  template <class A>
  static constexpr ValueKind kindFor() {
    if constexpr (std::is_same_v<A, int>) return ValueKind::Int;
    else if constexpr (std::is_same_v<A, float>) return ValueKind::Float;
    else if constexpr (std::is_same_v<A, bool>) return ValueKind::Bool;
    else if constexpr (std::is_same_v<A, std::string>) return ValueKind::String;
    else if constexpr (std::is_same_v<A, Ref<GameObject>>) return ValueKind::Object;
    else static_assert(sizeof(A) == 0, "unsupported operation argument type");
  }
};

namespace detail {
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsAssetRef : std::false_type {};
template <class T> struct IsAssetRef<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<Asset, T>> {
  using Target = T;
};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Element = T; };
template <class T, class = void> struct HasDescribe : std::false_type {};
template <class T>
struct HasDescribe<T, std::void_t<decltype(std::declval<T&>().describe(std::declval<Describer&>()))>>
    : std::true_type {};
}  // namespace detail

template <class T>
FieldSlot Describer::slotFor(T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                std::is_same_v<T, std::string> || std::is_same_v<T, glm::vec2> ||
                std::is_same_v<T, glm::vec3> || std::is_same_v<T, Color> ||
                std::is_same_v<T, Ref<GameObject>> || std::is_same_v<T, ValueSignal>) {
    return &value;
  } else if constexpr (detail::IsRef<T>::value) {
    using Target = typename detail::IsRef<T>::Target;
    static_assert(std::is_base_of_v<Component, Target>, "Ref fields must point at components or objects");
    return ComponentRefSlot{std::type_index(typeid(Target)),
                            [](Component* c) { return dynamic_cast<Target*>(c) != nullptr; },
                            [&value](Component* c) { value = Ref<Target>(dynamic_cast<Target*>(c)); },
                            [&value]() -> Component* { return value.get(); }};
  } else if constexpr (detail::IsAssetRef<T>::value) {
    using Target = typename detail::IsAssetRef<T>::Target;
    return AssetSlot{Target::kAssetKind, [&value](const std::shared_ptr<Asset>& a) {
                       auto typed = std::dynamic_pointer_cast<Target>(a);
                       if (a && !typed) return false;
                       value = std::move(typed);
                       return true;
                     },
                     [&value] { return value != nullptr; }};
  } else if constexpr (detail::IsVector<T>::value) {
    auto list = std::make_shared<ListSlot>();
    list->size = [&value] { return value.size(); };
    list->resize = [&value](std::size_t n) { value.resize(n); };
    list->at = [&value](std::size_t i) { return slotFor(value[i]); };
    return list;
  } else if constexpr (detail::HasDescribe<T>::value) {
    return StructSlot{[&value](Describer& d) { value.describe(d); }};
  } else {
    static_assert(sizeof(T) == 0, "unsupported field type");
  }
}

}  // namespace engine
