#pragma once
#include <cstdint>

namespace engine {

// RGBA with channels in 0..1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr Color fromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // The two predefined tints the UI uses for a control that can and cannot be used.
  static constexpr Color white() { return Color{1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color gray() { return Color{0.5f, 0.5f, 0.5f, 1.0f}; }
  bool operator==(const Color&) const = default;
};

}  // namespace engine
