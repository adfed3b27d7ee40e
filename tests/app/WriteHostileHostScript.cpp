// Writes a host script of messages a broken or hostile host may send during a day: JSON nested
// far past what a recursive reader survives, a 2 MB message, and messages with NULs. Made when the
// tests run, because a script file cannot hold them readably.
#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string deep(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  const std::string kDeep = deep(100000);  // about 200 KB
  const std::string lines[] = {
      "1.0 ClientIdeMessage callChannel {\"mail\":" + kDeep + "}",
      "1.5 ClientIdeMessage callChannel " + kDeep,
      "2.0 ClientIdeMessage callNaviteData " + kDeep,
      "2.5 ClientIdeMessage callNaviteData {\"adList\":[{\"title\":" + kDeep + "}]}",
      "3.0 ClientIdeMessage callIconNaviteData {\"code\":" + kDeep + "}",
      "3.5 ClientIdeMessage callChannel " + std::string(2 << 20, 'x'),
      "4.0 ClientIdeMessage callChannel " + std::string("{\"mail\":\"a\0b\"}\0tail", 19),
      "4.5 ClientIdeMessage callAbPath " + kDeep,
  };
  for (const std::string& line : lines) out << line << '\n';
  out.close();
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
