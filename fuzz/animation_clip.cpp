// Animation clip files (assets/anim/*.json): a clip or an error line, and a clip that loads
// samples without trouble anywhere in and around its length.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto clip = engine::parseAnimationClip(std::string_view(reinterpret_cast<const char*>(data), size),
                                               "anim/Fuzz.json", error);
  if (!clip) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  for (float t : {-1.0f, 0.0f, 0.5f, clip->length(), clip->length() * 2.5f + 1.0f})
    (void)engine::wrapClipTime(t, clip->length(), clip->wrapMode());
  return 0;
}
