#include "engine/net/HttpFetch.h"

#include <dlfcn.h>

#include <new>
#include <string>

#include <curl/curl.h>

namespace engine {

namespace {

// libcurl is opened with the first download rather than linked: loading it loads its TLS and
// authentication libraries, whose start-up code runs at once and keeps several megabytes
// resident in a game that may never download anything. Only its header is compiled in.
constexpr const char* kCurlLibrary = "libcurl.so.4";

struct Curl {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_easy_setopt) setopt = nullptr;
  decltype(&curl_easy_perform) perform = nullptr;
  decltype(&curl_easy_getinfo) getinfo = nullptr;
  decltype(&curl_easy_strerror) strerror = nullptr;
  std::string problem;  // why the client cannot run; empty when it can
};

template <typename F>
bool bind(void* library, const char* name, F& out, std::string& problem) {
  out = reinterpret_cast<F>(dlsym(library, name));
  if (!out && problem.empty()) problem = std::string(kCurlLibrary) + " has no " + name;
  return out != nullptr;
}

Curl loadCurl() {
  Curl c;
  // Never closed: the library stays for the rest of the process, as a linked one would.
  void* library = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    c.problem = std::string("cannot load ") + kCurlLibrary + (why ? std::string(": ") + why : std::string());
    return c;
  }
  bool ok = bind(library, "curl_global_init", c.globalInit, c.problem);
  ok = bind(library, "curl_easy_init", c.easyInit, c.problem) && ok;
  ok = bind(library, "curl_easy_cleanup", c.easyCleanup, c.problem) && ok;
  ok = bind(library, "curl_easy_setopt", c.setopt, c.problem) && ok;
  ok = bind(library, "curl_easy_perform", c.perform, c.problem) && ok;
  ok = bind(library, "curl_easy_getinfo", c.getinfo, c.problem) && ok;
  ok = bind(library, "curl_easy_strerror", c.strerror, c.problem) && ok;
  if (ok && c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) c.problem = std::string(kCurlLibrary) + " failed to start";
  return c;
}

// Filled by initHttpOnce() on the main thread, before any worker reads it.
const Curl& curl() {
  static const Curl loaded = loadCurl();
  return loaded;
}

struct Transfer {
  FetchResult* result;
  const DownloadLimits* limits;
  const std::atomic<bool>* cancel;
  std::atomic<std::size_t>* received;
  std::atomic<std::size_t>* expected;
  bool tooLarge = false;
  bool outOfMemory = false;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (t.result->body.size() + n > t.limits->maxBytes) {
    t.tooLarge = true;
    return 0;  // curl aborts with a write error
  }
  // No exception may cross libcurl's C frames: a body that cannot be held ends the transfer.
  try {
    t.result->body.insert(t.result->body.end(), data, data + n);
  } catch (const std::bad_alloc&) {
    t.outOfMemory = true;
    return 0;
  }
  t.received->store(t.result->body.size());
  return n;
}

int onProgress(void* user, curl_off_t downloadTotal, curl_off_t, curl_off_t, curl_off_t) {
  const auto& t = *static_cast<Transfer*>(user);
  if (downloadTotal > 0) t.expected->store(static_cast<std::size_t>(downloadTotal));
  return t.cancel->load() ? 1 : 0;
}

struct EasyHandle {
  const Curl& api;
  CURL* handle = api.problem.empty() ? api.easyInit() : nullptr;
  ~EasyHandle() {
    if (handle) api.easyCleanup(handle);
  }
};

}  // namespace

std::string initHttpOnce() { return curl().problem; }

FetchResult httpGet(const std::string& url, const DownloadLimits& limits, const std::atomic<bool>& cancel,
                    std::atomic<std::size_t>& received, std::atomic<std::size_t>& expected) {
  FetchResult result;
  const Curl& api = curl();
  EasyHandle easy{api};
  if (!easy.handle) {
    result.error = "the HTTP client could not start" + (api.problem.empty() ? std::string() : " (" + api.problem + ")");
    return result;
  }
  CURL* c = easy.handle;
  Transfer transfer{&result, &limits, &cancel, &received, &expected};
  char errorText[CURL_ERROR_SIZE] = {0};
  const long timeoutMs = static_cast<long>(limits.timeoutSeconds * 1000.0f);

  // The limits are the point of these options: one that libcurl refuses (an older libcurl
  // without the option, a value out of its range) fails the download rather than letting it run
  // unlimited.
  const auto limit = [&](CURLoption option, const char* what, auto value) {
    if (!result.error.empty()) return;
    if (const CURLcode code = api.setopt(c, option, value); code != CURLE_OK)
      result.error = std::string("the HTTP client refused the limit on ") + what + " (" + api.strerror(code) + ")";
  };
  limit(CURLOPT_URL, "the address", url.c_str());
  // Only web schemes, for the first request and for every redirect.
  limit(CURLOPT_PROTOCOLS_STR, "the schemes", "http,https");
  limit(CURLOPT_REDIR_PROTOCOLS_STR, "the schemes of redirects", "http,https");
  limit(CURLOPT_FOLLOWLOCATION, "redirects", 1L);
  limit(CURLOPT_MAXREDIRS, "the number of redirects", 5L);
  limit(CURLOPT_NOSIGNAL, "signals", 1L);  // worker threads must not get curl's alarms
  limit(CURLOPT_TIMEOUT_MS, "the time", timeoutMs > 0 ? timeoutMs : 1L);
  limit(CURLOPT_CONNECTTIMEOUT_MS, "the time to connect", timeoutMs > 0 ? timeoutMs : 1L);
  limit(CURLOPT_MAXFILESIZE_LARGE, "the size", static_cast<curl_off_t>(limits.maxBytes));
  if (!result.error.empty()) return result;
  api.setopt(c, CURLOPT_WRITEFUNCTION, onBody);
  api.setopt(c, CURLOPT_WRITEDATA, &transfer);
  api.setopt(c, CURLOPT_NOPROGRESS, 0L);
  api.setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
  api.setopt(c, CURLOPT_XFERINFODATA, &transfer);
  api.setopt(c, CURLOPT_ERRORBUFFER, errorText);
  api.setopt(c, CURLOPT_USERAGENT, "citydays");

  const CURLcode code = api.perform(c);
  api.getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);

  if (transfer.outOfMemory) {
    result.error = "out of memory for the body (" + std::to_string(result.body.size()) + " bytes received)";
  } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = "the body is larger than the limit of " + std::to_string(limits.maxBytes) + " bytes";
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    result.error = "cancelled";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    result.error = "no complete answer within " + std::to_string(limits.timeoutSeconds) + " s";
  } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
    result.error = "only http and https addresses are fetched (" + std::string(errorText[0] ? errorText : api.strerror(code)) + ")";
  } else if (code != CURLE_OK) {
    result.error = errorText[0] ? errorText : api.strerror(code);
  } else if (result.status < 200 || result.status >= 300) {
    result.error = "the server answered HTTP " + std::to_string(result.status);
  }
  if (!result.error.empty()) result.body.clear();
  return result;
}

}  // namespace engine
