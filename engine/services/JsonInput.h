#pragma once
// JSON that comes from outside the program (host messages, scene and clip files, lists from the
// host) is read through these helpers, so that no message can crash the game:
//  - nesting is measured on the raw text, without recursion, and refused past a limit before
//    any tree is built; everything that walks a tree later (reading, copying, printing) recurses;
//  - an error line quotes a bounded, escaped prefix of the raw text, never the value printed back.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deep enough for every scene, prefab and host record (the deepest asset nests 15 levels).
inline constexpr std::size_t kJsonMaxDepth = 64;
// How many bytes of raw text an error line quotes.
inline constexpr std::size_t kQuoteLimit = 80;

// The deepest nesting of arrays and objects in `text`; brackets inside strings do not count.
// Works on any text, valid JSON or not, in one pass without recursion.
std::size_t jsonNestingDepth(std::string_view text);

// Parses `text` into `out`. On failure `error` says why without quoting more than a bounded
// piece of the text, in words that follow "is": "not valid JSON at byte 12: ...", "not valid
// JSON: the number \"1e400\" is too large for a double" or "nested 900 levels deep, more than
// the 64 allowed"; `out` is left null. Never throws.
bool parseJsonInput(std::string_view text, nlohmann::json& out, std::string& error,
                    std::size_t maxDepth = kJsonMaxDepth);

// A JSON number as a float. False for anything else and for a number no float holds (beyond
// about 3.4e38), which a plain conversion would turn into an infinity.
bool jsonFloat(const nlohmann::json& value, float& out);

// For an error line: the first `limit` bytes of `raw` in quotes, control bytes and invalid
// UTF-8 escaped, cut at a character boundary, with the full size when it was cut:
// "{\"a\":[[[[[..." (2097152 bytes)
std::string quoteInput(std::string_view raw, std::size_t limit = kQuoteLimit);

// For an error line about a value already parsed: its kind and a bounded view of it, without
// walking into it ("an array of 3 items", "an object of 2 keys", a quoted prefix of a string, 12).
std::string describeJsonValue(const nlohmann::json& value);

}  // namespace engine
