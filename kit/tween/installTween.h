#pragma once
// Adds the tween system to the world once; later calls return the one already there.

namespace engine {
class World;
}

namespace kit {
class TweenSystem;
TweenSystem& installTween(engine::World& world);
}  // namespace kit
