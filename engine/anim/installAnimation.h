#pragma once
// Adds the animation system (with the transform's properties) and the "AnimationClip" asset
// loader to the world, once; later calls return the same system.
namespace engine {
class AnimationSystem;
class World;
AnimationSystem& installAnimation(World& world);
}  // namespace engine
