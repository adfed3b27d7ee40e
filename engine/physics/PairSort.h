#pragma once
// Inside the physics module only: sorts a step's touching pairs by key. A crowd makes thousands
// of pairs a step; a radix sort over the bits the keys actually use stays linear in their number.
#include <vector>

#include "engine/physics/TriggerPass.h"

namespace engine::physics {

// Sorts `pairs` by key, using `scratch` for the passes.
void sortPairs(std::vector<Pair>& pairs, std::vector<Pair>& scratch);

}  // namespace engine::physics
