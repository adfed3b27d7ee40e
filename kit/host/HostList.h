#pragma once
// A list of strings in one host message argument: a JSON array of strings, e.g. ["a.ab","b.ab"].
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

std::string encodeHostList(const std::vector<std::string>& items);
// Nothing, with `error` set, when the text is not a JSON array of strings.
std::optional<std::vector<std::string>> decodeHostList(std::string_view text, std::string* error = nullptr);

}  // namespace kit
