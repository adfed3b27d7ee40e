#pragma once
// Pieces for the name generators of parameterised suites: a test's name must read as what it
// checks, and be the same in every build, so a failing name can be run again with `ctest -R`.
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace testnames {

// "nothing below keeps the height" -> "NothingBelowKeepsTheHeight": letters and digits only,
// a capital after each gap. Empty text gives "Empty".
inline std::string fromText(std::string_view text) {
  std::string out;
  bool capital = true;
  for (char c : text) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) {
      capital = true;
      continue;
    }
    out += capital && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    capital = false;
  }
  return out.empty() ? "Empty" : out;
}

// 2.5 -> "2p5", -0.5 -> "Minus0p5", 90 -> "90".
inline std::string fromNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", std::fabs(value));
  std::string out = value < 0 ? "Minus" : "";
  for (const char* p = text; *p; ++p) out += *p == '.' ? 'p' : (*p == '-' ? 'm' : (*p == '+' ? 'P' : *p));
  return out;
}

}  // namespace testnames
