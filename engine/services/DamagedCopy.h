#pragma once
// Names for the copies the preference store keeps of a file it found damaged.
#include <filesystem>

namespace engine {

// A free name beside `file` for a copy of it as it was found damaged:
// preferences.sqlite3.damaged-20270104-213000 (-2, -3... when that is taken).
std::filesystem::path damagedName(const std::filesystem::path& file);

}  // namespace engine
