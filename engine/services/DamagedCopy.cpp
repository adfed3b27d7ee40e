/*
 * Builds a timestamped name beside a file and adds a counter while that name exists.
 */
#include "engine/services/DamagedCopy.h"

#include <ctime>
#include <string>
#include <system_error>

namespace engine {

std::filesystem::path damagedName(const std::filesystem::path& file) {
  char stamp[32] = "unknown-time";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // If the local time cannot be had, the stamp stays "unknown-time".
  if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path name = file.string() + ".damaged-" + stamp;
  std::error_code ec;
  // A failed existence check sets ec and reads as free, which ends the loop without throwing.
  for (int n = 2; std::filesystem::exists(name, ec) && n < 1000; ++n)
    name = file.string() + ".damaged-" + stamp + "-" + std::to_string(n);
  return name;
}

}  // namespace engine
