#pragma once
// Clips the graphics below it to its rectangle, for drawing and for the pointer (a scroll
// view's viewport, a strip that pages sideways).
#include "engine/core/Behaviour.h"

namespace engine {

class RectClip : public Behaviour {};

}  // namespace engine
