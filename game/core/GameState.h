#pragma once
// Everything the game keeps for one world beside its scenes: the day's flags, the registry slot,
// the host's receiver slot, the sound switch and the slider's reward event. Each world has its own (engine::World::local),
// so two worlds in one process never share a flag, and a new world starts as a fresh process
// does. Within one world the values survive scene loads.
//
// Code reaches these through the static names of the classes that own them
// (GameConstants::isGameOver, GameManager::_Instence, ...), which stand for the running world's
// value (engine::World::running). Code that has its world at hand may use GameState::of(world).
//
// Adding a flag: a field here with its fresh-process value and a line saying what it means, and
// a name for it beside the others in its class, e.g. in GameConstants:
//     static inline GameStateField<&GameState::isGameOver> isGameOver;
// Nothing resets it but the code that owns it (GameConstants' two resets, if they should).
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace engine {
class World;
}  // namespace engine

namespace game {

class ClientIdeMessage;
class GameManager;

struct GameState {
  // GameConstants: the day being played.
  bool isGameOver = false;             // the day's outcome is decided
  bool isGamePause = false;            // the pause dialog is open
  bool isGameStarted = false;          // the day is running
  bool isPlayerDead = false;           // time ran out, the revive offer is pending
  int levelNo = 1;                     // the current day, 1 to 10 while played
  bool levelComplete = false;          // the day was won
  bool levelFailed = false;            // the day was lost
  bool isBusyCollectingMoney = false;  // a coin hand-over is in progress
  bool videoIsLoaded = false;          // a rewarded video is ready
  bool isTutorialOpen = false;         // the first-day tutorial is up: the countdown and the needs wait

  // GameManager::_Instence: the loaded gameplay scene's registry; empty once its scene is gone.
  engine::Ref<GameManager> registry;
  // ClientIdeMessage::Instance: the host's callback receiver, which survives scene loads.
  engine::Ref<ClientIdeMessage> receiver;
  // SoundMangerScript::AudioOn_OFF: true while all audio is muted.
  bool AudioOn_OFF = false;
  // SliderArrow::_OnGetReward(): raised two seconds after a green stop of the slider.
  engine::Signal<> _OnGetReward;

  // The world's state.
  static GameState& of(engine::World& world);
  // The running world's state. With no running world (none alive, or several and none of them
  // in a frame) that is a programmer's error: it asserts in a debug build, and otherwise writes
  // an error line and hands out a spare state that belongs to no world.
  static GameState& running();
};

// A static name for one field of the running world's GameState, read and written like the
// variable it stands for: `if (GameConstants::isGameOver)`, `GameConstants::levelNo -= 1`.
template <auto Field>
class GameStateField;

template <class T, T GameState::*Field>
class GameStateField<Field> {
 public:
  T& value() const { return GameState::running().*Field; }
  operator T&() const { return value(); }
  const GameStateField& operator=(const T& v) const {
    value() = v;
    return *this;
  }
  T& operator+=(const T& v) const { return value() += v; }
  T& operator-=(const T& v) const { return value() -= v; }
  T& operator++() const { return ++value(); }
  T& operator--() const { return --value(); }
  T operator++(int) const { return value()++; }
  T operator--(int) const { return value()--; }
};

// The same for a slot holding a weak reference (GameManager::_Instence), used like the Ref.
template <auto Field>
class GameStateRef;

template <class T, engine::Ref<T> GameState::*Field>
class GameStateRef<Field> {
 public:
  engine::Ref<T>& value() const { return GameState::running().*Field; }
  T* get() const { return value().get(); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  const GameStateRef& operator=(const engine::Ref<T>& ref) const {
    value() = ref;
    return *this;
  }
  void reset() const { value().reset(); }
};

}  // namespace game
