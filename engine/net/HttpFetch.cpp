#include "engine/net/HttpFetch.h"

#include <mutex>

#include <curl/curl.h>

namespace engine {

namespace {

struct Transfer {
  FetchResult* result;
  const DownloadLimits* limits;
  const std::atomic<bool>* cancel;
  std::atomic<std::size_t>* received;
  std::atomic<std::size_t>* expected;
  bool tooLarge = false;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (t.result->body.size() + n > t.limits->maxBytes) {
    t.tooLarge = true;
    return 0;  // curl aborts with a write error
  }
  t.result->body.insert(t.result->body.end(), data, data + n);
  t.received->store(t.result->body.size());
  return n;
}

int onProgress(void* user, curl_off_t downloadTotal, curl_off_t, curl_off_t, curl_off_t) {
  const auto& t = *static_cast<Transfer*>(user);
  if (downloadTotal > 0) t.expected->store(static_cast<std::size_t>(downloadTotal));
  return t.cancel->load() ? 1 : 0;
}

struct EasyHandle {
  CURL* handle = curl_easy_init();
  ~EasyHandle() {
    if (handle) curl_easy_cleanup(handle);
  }
};

}  // namespace

void initHttpOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

FetchResult httpGet(const std::string& url, const DownloadLimits& limits, const std::atomic<bool>& cancel,
                    std::atomic<std::size_t>& received, std::atomic<std::size_t>& expected) {
  FetchResult result;
  EasyHandle easy;
  if (!easy.handle) {
    result.error = "the HTTP client could not start";
    return result;
  }
  CURL* c = easy.handle;
  Transfer transfer{&result, &limits, &cancel, &received, &expected};
  char errorText[CURL_ERROR_SIZE] = {0};
  const long timeoutMs = static_cast<long>(limits.timeoutSeconds * 1000.0f);

  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // Only web schemes, for the first request and for every redirect.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // worker threads must not get curl's alarms
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs > 0 ? timeoutMs : 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs > 0 ? timeoutMs : 1L);
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "citydays");

  const CURLcode code = curl_easy_perform(c);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);

  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = "the body is larger than the limit of " + std::to_string(limits.maxBytes) + " bytes";
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    result.error = "cancelled";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    result.error = "no complete answer within " + std::to_string(limits.timeoutSeconds) + " s";
  } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
    result.error = "only http and https addresses are fetched (" + std::string(errorText[0] ? errorText : curl_easy_strerror(code)) + ")";
  } else if (code != CURLE_OK) {
    result.error = errorText[0] ? errorText : curl_easy_strerror(code);
  } else if (result.status < 200 || result.status >= 300) {
    result.error = "the server answered HTTP " + std::to_string(result.status);
  }
  if (!result.error.empty()) result.body.clear();
  return result;
}

}  // namespace engine
