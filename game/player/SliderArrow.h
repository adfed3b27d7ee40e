#pragma once
// The arrow of the garbage timing game. It sweeps over a bar of green and red zones; the stop
// button freezes it, and a green stop raises the shared reward event two seconds later.
#include <cstring>
#include <functional>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class BoxCollider2D;
class Text;
}  // namespace engine

namespace game {

class GarbageItems_UI;

class SliderArrow : public engine::Behaviour {
 public:
  // The reward event's callback list: called in the order of subscription. A subscriber is a
  // target and one of its operations; removing takes out the first one equal in both. A target
  // that has been destroyed is skipped rather than called.
  class GetReward {
   public:
    template <class T>
    void add(T& target, void (T::*operation)()) {
      dropDestroyed();
      engine::Ref<T> ref(target);
      subscribers_.push_back(Subscriber{&target, std::type_index(typeid(operation)), bytesOf(operation),
                                        [ref] { return ref.get() != nullptr; },
                                        [ref, operation] {
                                          if (T* t = ref.get()) (t->*operation)();
                                        }});
    }
    template <class T>
    bool remove(T& target, void (T::*operation)()) {
      // A destroyed subscriber's address may be reused by a new one: drop those first.
      dropDestroyed();
      const std::type_index type(typeid(operation));
      const std::vector<unsigned char> bytes = bytesOf(operation);
      for (auto it = subscribers_.begin(); it != subscribers_.end(); ++it)
        if (it->target == &target && it->type == type && it->operation == bytes) {
          subscribers_.erase(it);
          return true;
        }
      return false;
    }
    // Calls every subscriber; one that subscribes or unsubscribes meanwhile changes the next raise.
    void invoke() const;
    std::size_t size() const { return subscribers_.size(); }
    void clear() { subscribers_.clear(); }

   private:
    struct Subscriber {
      const void* target;
      std::type_index type;
      std::vector<unsigned char> operation;
      std::function<bool()> alive;
      std::function<void()> call;
    };
    void dropDestroyed();
    template <class P>
    static std::vector<unsigned char> bytesOf(P operation) {
      std::vector<unsigned char> bytes(sizeof(P));
      std::memcpy(bytes.data(), &operation, sizeof(P));
      return bytes;
    }
    std::vector<Subscriber> subscribers_;
  };

  static inline GetReward _OnGetReward;

  engine::Ref<GarbageItems_UI> _garabageItem_UI;
  engine::Ref<engine::Animation> sliderAnimation;
  engine::Ref<engine::BoxCollider2D> arrowCllider;
  engine::Ref<engine::Text> resultArrow;

  void describe(engine::Describer& d) override;
  void start() override;
  void onTriggerStay2D(engine::Collider2D& other) override;

  void StopTheSlider();
  engine::Routine StartArrowAnimation();
  engine::Routine GiveTheRewardDelay();

  // Whether the current stop has already started its reward.
  bool rewardStarted() const { return rewardStarted_; }

 private:
  void setSweepSpeed(float speed);
  void showResult(const char* message, const engine::Color& colour);
  // The arrow reports a green contact on every physics step of a stop; only the first of them
  // starts the reward, so one stop yields one item. Cleared when the arrow sweeps again.
  bool rewardStarted_ = false;
};

}  // namespace game
