#pragma once
// State that a layer above the engine keeps once per world (the game's flags, its registry
// slot): one value of each type, made on first use and destroyed with its world, so two worlds
// in one process never share it. Found by a small per-type number, not a map lookup: the game
// reads its flags many times a frame.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class WorldLocals {
 public:
  WorldLocals() = default;
  WorldLocals(const WorldLocals&) = delete;
  WorldLocals& operator=(const WorldLocals&) = delete;
  ~WorldLocals() { clear(); }

  // The world's T, value-initialised the first time it is asked for.
  template <class T>
  T& get() {
    const std::size_t id = idOf<T>();
    if (id < slots_.size() && slots_[id]) return static_cast<Slot<T>&>(*slots_[id]).value;
    return make<T>(id);
  }

  // Destroys every value, the newest first.
  void clear();

 private:
  struct SlotBase {
    virtual ~SlotBase() = default;
  };
  template <class T>
  struct Slot final : SlotBase {
    T value{};
  };

  static std::size_t nextId();
  template <class T>
  static std::size_t idOf() {
    static const std::size_t id = nextId();
    return id;
  }
  template <class T>
  T& make(std::size_t id) {
    if (slots_.size() <= id) slots_.resize(id + 1);
    auto slot = std::make_unique<Slot<T>>();
    T& value = slot->value;
    slots_[id] = std::move(slot);
    order_.push_back(id);
    return value;
  }

  std::vector<std::unique_ptr<SlotBase>> slots_;
  std::vector<std::size_t> order_;  // ids in the order their values were made
};

}  // namespace engine
