#include "game/core/GameState.h"

#include <atomic>
#include <cassert>
#include <cstdio>

#include "engine/core/World.h"

namespace game {

GameState& GameState::of(engine::World& world) { return world.local<GameState>(); }

GameState& GameState::running() {
  if (engine::World* world = engine::World::running()) return of(*world);
  assert(!"GameState::running: no running world; hold an engine::World::Running for the one you mean");
  // No world to hold a log: the line goes to the console, the first ten times and then every
  // thousandth, so a loop doing this cannot flood it.
  static std::atomic<unsigned> misses{0};
  const unsigned n = misses.fetch_add(1);
  if (n < 10 || n % 1000 == 0)
    std::fprintf(stderr,
                 "GameState: the game's state was reached with no running world (none alive, or several and "
                 "none in a frame); a spare state stood in (%u time(s) so far)\n",
                 n + 1);
  thread_local GameState spare;
  return spare;
}

}  // namespace game
