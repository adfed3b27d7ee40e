/*
 * Converts between a vector of strings and JSON array text; decoding is all or nothing, so one
 * entry of another type rejects the whole list.
 */
#include "kit/host/HostList.h"

#include <nlohmann/json.hpp>

#include "engine/services/JsonInput.h"

namespace kit {

std::string encodeHostList(const std::vector<std::string>& items) { return nlohmann::json(items).dump(); }

// `error` may be null and is written only on failure. `[]` succeeds with an empty vector, while
// `["a",3]` fails and names entry 1, counted from zero.
std::optional<std::vector<std::string>> decodeHostList(std::string_view text, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<std::vector<std::string>> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  nlohmann::json j;
  std::string why;
  if (!engine::parseJsonInput(text, j, why)) return fail("a host list is " + why + ": " + engine::quoteInput(text));
  if (!j.is_array()) return fail("a host list must be a JSON array of strings: " + engine::quoteInput(text));
  std::vector<std::string> out;
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_string()) return fail("entry " + std::to_string(i) + " of a host list is not a string");
    out.push_back(j[i].get<std::string>());
  }
  return out;
}

}  // namespace kit
