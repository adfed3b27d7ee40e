#pragma once
// The screens the layout tests lay the shipped scenes out on: the desktop's two shapes, then the
// phones' (20:9 on its side and upright, a 4:3 tablet), each bare and with the inset a notch or
// rounded corners take on it.
#include <ostream>
#include <string>

#include <glm/vec2.hpp>

#include "engine/services/Application.h"

namespace scenario {

struct ScreenShape {
  const char* name;
  glm::ivec2 size;
  engine::SafeArea inset{};

  // "Tall20by9Notch 1080x2400 inset 0,110,0,50", for failure messages.
  std::string describe() const {
    return std::string(name) + " " + std::to_string(size.x) + "x" + std::to_string(size.y) + " inset " +
           std::to_string(inset.left) + "," + std::to_string(inset.top) + "," + std::to_string(inset.right) + "," +
           std::to_string(inset.bottom);
  }
};

inline void PrintTo(const ScreenShape& s, std::ostream* os) { *os << s.describe(); }

inline const ScreenShape kScreenShapes[] = {
    {"Landscape", {1280, 720}},   {"Portrait", {1080, 1920}},
    {"Wide20by9", {2400, 1080}},  {"Wide20by9Notch", {2400, 1080}, {110, 0, 40, 50}},
    {"Tall20by9", {1080, 2400}},  {"Tall20by9Notch", {1080, 2400}, {0, 110, 0, 50}},
    {"Tablet4by3", {2048, 1536}}, {"Tablet4by3Corners", {2048, 1536}, {48, 48, 48, 48}},
};

}  // namespace scenario
