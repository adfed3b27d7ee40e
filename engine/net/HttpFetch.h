#pragma once
// One HTTP(S) GET with limits, run on a worker thread. Internal to engine/net.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/NetSystem.h"

namespace engine {

struct FetchResult {
  std::vector<std::uint8_t> body;
  long status = 0;
  std::string error;  // empty on a 2xx response within the limits
};

// Loads and starts the HTTP client on its first call; must run on the main thread before any
// worker fetches. Returns why the client cannot run (empty when it can); every fetch then fails
// with that reason.
std::string initHttpOnce();

// `cancel` aborts the transfer when set; `received` counts body bytes as they arrive and
// `expected` holds the declared body length once known.
FetchResult httpGet(const std::string& url, const DownloadLimits& limits, const std::atomic<bool>& cancel,
                    std::atomic<std::size_t>& received, std::atomic<std::size_t>& expected);

}  // namespace engine
