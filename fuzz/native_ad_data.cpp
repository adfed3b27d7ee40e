// Native-ad records from the host: a record or an error line, never a throw; a record writes
// back to JSON (its texts need not be valid UTF-8).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/channel/JCLNaviteAdData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  std::vector<std::string> warnings;
  const auto ads = game::parseNaviteAdData(std::string_view(reinterpret_cast<const char*>(data), size), error, &warnings);
  if (!ads) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  (void)game::toJson(*ads);
  return 0;
}
