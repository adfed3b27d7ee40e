// A list of strings in a host message argument: a list, or an error line, never a throw; what is
// read encodes back to a list that reads the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kit/host/HostList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto items = kit::decodeHostList(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!items) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  const auto again = kit::decodeHostList(kit::encodeHostList(*items));
  if (!again || *again != *items) __builtin_trap();
  return 0;
}
