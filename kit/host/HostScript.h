#pragma once
// A recorded session of host messages, replayed by the host simulator. One message a line:
//   <seconds> <object> <method> <argument>
// seconds of real time from the start of the replay; the argument is the rest of the line after
// one space (it may hold spaces, or be empty). Blank lines and lines starting with '#' are skipped.
#include <string>
#include <string_view>
#include <vector>

#include "kit/host/HostMessageQueue.h"

namespace kit {

struct HostScriptEntry {
  double at = 0.0;
  HostMessage message;
};

// Entries in file order, sorted by time (stable). Each bad line adds an error naming
// `sourceName` and the line number to `errors` and is skipped.
std::vector<HostScriptEntry> parseHostScript(std::string_view text, std::string_view sourceName,
                                             std::vector<std::string>& errors);

}  // namespace kit
