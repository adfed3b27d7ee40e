#pragma once
// The engine's one callback list. Subscribers are called in the order they connected. Each
// connection returns a handle; a ScopedConnection disconnects when it goes away. A subscriber may
// also carry a key (a target with one of its operations, an authored binding), and disconnecting
// by key removes the first subscriber whose key is equal, so code can add and remove the same
// handler without keeping the handle.
//
// Emission is safe against the list changing under it: a subscriber connected during a call
// waits for the next one, a subscriber disconnected during a call is not called after that, and
// the signal itself may be destroyed by a handler. A handle may outlive its signal; it then
// reads as disconnected.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

namespace signal_detail {

// What a connection handle needs to see of a subscriber, whatever the signal's arguments.
struct SlotState {
  bool connected = true;
  // Set for subscribers whose target is an engine object: they read as gone once it is destroyed.
  std::shared_ptr<LifeToken> life;
  bool live() const { return connected && (!life || life->alive); }
};

// A target with one of its operations; equal when both are.
template <class T, class Op>
struct MemberKey {
  const T* target;
  Op operation;
  bool operator==(const MemberKey& other) const { return target == other.target && operation == other.operation; }
};

}  // namespace signal_detail

class Connection {
 public:
  Connection() = default;
  explicit Connection(std::weak_ptr<signal_detail::SlotState> slot) : slot_(std::move(slot)) {}

  // Whether the subscriber is still connected (and its target, if it has one, still alive).
  bool connected() const;
  void disconnect();

 private:
  std::weak_ptr<signal_detail::SlotState> slot_;
};

// Disconnects its connection when destroyed or assigned over. Move-only.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : connection_(std::move(c)) {}
  ScopedConnection(ScopedConnection&& other) noexcept : connection_(std::exchange(other.connection_, {})) {}
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      connection_.disconnect();
      connection_ = std::exchange(other.connection_, {});
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { connection_.disconnect(); }

  bool connected() const { return connection_.connected(); }
  void disconnect() { connection_.disconnect(); }
  // Hands the connection back without disconnecting it.
  Connection release() { return std::exchange(connection_, {}); }

 private:
  Connection connection_;
};

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() : core_(std::make_shared<Core>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() { clear(); }

  Connection connect(Handler handler) { return add(std::make_shared<Slot>(std::move(handler))); }
  // A handler acting on the engine object whose token `life` is: skipped, then dropped, once the
  // object is destroyed.
  Connection connect(Handler handler, std::shared_ptr<LifeToken> life) {
    auto slot = std::make_shared<Slot>(std::move(handler));
    slot->state->life = std::move(life);
    return add(std::move(slot));
  }

  // A target's operation. A destroyed engine object is skipped, never called.
  template <class T>
  Connection connect(T& target, void (T::*operation)(Args...)) {
    return connectKeyed(signal_detail::MemberKey<T, void (T::*)(Args...)>{&target, operation},
                        [&target, operation](Args... args) { (target.*operation)(std::forward<Args>(args)...); },
                        lifeOf(target));
  }
  // Removes the first subscriber equal in target and operation; false when there is none.
  template <class T>
  bool disconnect(T& target, void (T::*operation)(Args...)) {
    return disconnectKey(signal_detail::MemberKey<T, void (T::*)(Args...)>{&target, operation});
  }

  // A subscriber known by `key`; `life`, when given, is the token of the object it acts on.
  template <class Key>
  Connection connectKeyed(Key key, Handler handler, std::shared_ptr<LifeToken> life = nullptr) {
    auto slot = std::make_shared<KeyedSlot<Key>>(std::move(handler), std::move(key));
    slot->state->life = std::move(life);
    return add(std::move(slot));
  }
  template <class Key>
  bool disconnectKey(const Key& key) {
    dropGone();
    for (const auto& slot : core_->slots)
      if (const Key* k = slot->template keyAs<Key>(); k && slot->state->connected && *k == key) {
        disconnectSlot(*slot);
        return true;
      }
    return false;
  }
  // Disconnects every subscriber whose key is of type Key.
  template <class Key>
  void disconnectAllKeyed() {
    for (const auto& slot : core_->slots)
      if (slot->template keyAs<Key>()) disconnectSlot(*slot);
  }
  // The first key of type Key of a connected subscriber that `pred` accepts, or none; allocates
  // nothing, so it may run every frame.
  template <class Key, class Pred>
  const Key* findKey(Pred&& pred) const {
    for (const auto& slot : core_->slots)
      if (const Key* k = slot->template keyAs<Key>(); k && slot->state->live() && pred(*k)) return k;
    return nullptr;
  }
  // The keys of type Key of the connected subscribers, in calling order.
  template <class Key>
  std::vector<const Key*> keys() const {
    std::vector<const Key*> out;
    for (const auto& slot : core_->slots)
      if (const Key* k = slot->template keyAs<Key>(); k && slot->state->live()) out.push_back(k);
    return out;
  }

  // Calls every subscriber connected now, in order.
  void invoke(Args... args) const {
    const std::shared_ptr<Core> core = core_;  // a handler may destroy the signal
    const std::size_t count = core->slots.size();
    ++core->emitting;
    struct Done {
      Core& core;
      ~Done() {
        if (--core.emitting == 0) core.compact();
      }
    } done{*core};
    for (std::size_t i = 0; i < count; ++i) {
      const std::shared_ptr<Slot> slot = core->slots[i];
      if (slot->state->live()) slot->handler(args...);
    }
  }

  // A signal of one argument raised without it passes that argument's empty value.
  void invoke() const
    requires(sizeof...(Args) == 1)
  {
    invoke(std::remove_cvref_t<Args>{}...);
  }

  // Subscribers still connected whose targets live.
  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& slot : core_->slots) n += slot->state->live() ? 1 : 0;
    return n;
  }
  bool empty() const { return size() == 0; }
  void clear() {
    for (const auto& slot : core_->slots) disconnectSlot(*slot);
  }

 private:
  struct Slot {
    explicit Slot(Handler h) : handler(std::move(h)), state(std::make_shared<signal_detail::SlotState>()) {}
    virtual ~Slot() = default;
    template <class Key>
    const Key* keyAs() const {
      auto* keyed = dynamic_cast<const KeyedSlot<Key>*>(this);
      return keyed ? &keyed->key : nullptr;
    }
    Handler handler;
    std::shared_ptr<signal_detail::SlotState> state;
  };
  template <class Key>
  struct KeyedSlot : Slot {
    KeyedSlot(Handler h, Key k) : Slot(std::move(h)), key(std::move(k)) {}
    Key key;
  };
  struct Core {
    std::vector<std::shared_ptr<Slot>> slots;
    int emitting = 0;
    // Erases disconnected and dead subscribers; never while a call walks the list.
    void compact() {
      if (emitting == 0) std::erase_if(slots, [](const std::shared_ptr<Slot>& s) { return !s->state->live(); });
    }
  };

  template <class T>
  static std::shared_ptr<LifeToken> lifeOf(T& target) {
    if constexpr (std::is_base_of_v<Object, T>)
      return static_cast<const Object&>(target).lifeToken();
    else
      return nullptr;
  }
  Connection add(std::shared_ptr<Slot> slot) {
    // A destroyed target's address may be reused by a new one: drop the dead before adding.
    dropGone();
    Connection c(slot->state);
    core_->slots.push_back(std::move(slot));
    return c;
  }
  void dropGone() { core_->compact(); }
  static void disconnectSlot(Slot& slot) { slot.state->connected = false; }

  std::shared_ptr<Core> core_;
};

}  // namespace engine
