#pragma once
// Weak references between scene objects and components. A Ref reads as empty once its
// target has been destroyed, so a reference into an unloaded scene never dangles.
#include <memory>
#include <string>

namespace engine {

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object() : token_(std::make_shared<LifeToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { token_->alive = false; }

  bool isAlive() const { return token_->alive; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

 protected:
  friend class World;
  // Called when the engine destroys the object, before its memory goes away.
  void markDestroyed() { token_->alive = false; }

 private:
  std::shared_ptr<LifeToken> token_;
};

// Dereferencing an empty Ref, or one whose target is gone, is a programming error. Builds
// without NDEBUG stop there with a line naming what it pointed at; a release build does not check.
namespace detail {
[[noreturn]] void badDereference(const LifeToken* token);
}  // namespace detail

// Whether destroyed objects leave their description behind for that line (on by default in builds
// without NDEBUG; a release build may turn it on to find such a fault).
void setNameDestroyedObjects(bool on);
bool namesDestroyedObjects();
// Keeps `description` ("the object \"Name\"") for the line above while a Ref holds the token.
void noteDestroyed(const std::shared_ptr<LifeToken>& token, std::string description);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }
  Ref(T& target) { reset(&target); }
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.ptrUnchecked()), token_(other.token()) {}

  void reset(T* target = nullptr) {
    ptr_ = target;
    token_ = target ? static_cast<const Object*>(target)->lifeToken() : nullptr;
  }

  T* get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return checked(); }
  T& operator*() const { return *checked(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

  // For conversions between Ref types; not for dereferencing.
  T* ptrUnchecked() const { return ptr_; }
  const std::shared_ptr<LifeToken>& token() const { return token_; }

 private:
  T* checked() const {
    T* target = get();
#ifndef NDEBUG
    if (!target) detail::badDereference(token_.get());
#endif
    return target;
  }

  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
