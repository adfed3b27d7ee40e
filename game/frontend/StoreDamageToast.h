#pragma once
// Damage the preference store finds (a value of the wrong type, an empty file taken as new) is
// an error line of the store's own; the player learns of it from the host's toast, once a store,
// that the saved progress was damaged and a copy of it kept.
namespace engine {
class World;
}

namespace game {

// Listens to the world's current store; the toast goes out at most once for it.
void toastStoreDamage(engine::World& world);

}  // namespace game
