#pragma once
// "Animation" and "Animator", under their scene names.
namespace engine {
class ComponentRegistry;
void registerAnimationComponents(ComponentRegistry& registry);
}  // namespace engine
