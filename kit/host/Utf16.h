#pragma once
// UTF-8 <-> UTF-16, for strings that cross into a JVM. Java's own "modified UTF-8" cannot carry
// characters outside the BMP the way UTF-8 does, so strings cross as UTF-16 instead.
#include <string>
#include <string_view>

namespace kit {

// Malformed input becomes U+FFFD, one per bad byte sequence.
std::u16string utf8ToUtf16(std::string_view text);
// An unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace kit
