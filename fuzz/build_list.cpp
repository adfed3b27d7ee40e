// The build list (assets/build.json): any text is a list or an error line, never a throw.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/BuildList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto list = engine::BuildList::parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                             "assets/build.json", error);
  if (!list && error.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
