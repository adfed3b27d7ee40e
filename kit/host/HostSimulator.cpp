/*
 * Answers the game's host commands on the desktop, from files and settings. call() records and
 * logs each command and then acts on the method name; answers go through reply() into pending_
 * with a due time, and tick() moves what is due into the message queue, together with the timed
 * messages of a script. now_ changes only in tick(), so a delay counts from the latest tick, and
 * nothing is delivered unless tick() keeps being called with the same clock.
 */
#include "kit/host/HostSimulator.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/World.h"
#include "kit/host/HostList.h"

namespace kit {

HostSimulator::HostSimulator(engine::World& world, std::shared_ptr<HostMessageQueue> queue,
                             HostSimulatorSettings settings)
    : world_(world), queue_(std::move(queue)), settings_(std::move(settings)), toast_(world) {
  if (!settings_.scriptFile.empty()) loadScript(settings_.scriptFile);
}

// With the last tick at 10.0 s and a delay of 1.0 the message is due at 11.0; with no delay it
// goes out on the next tick. The receiver's name is read here, so a later change in settings()
// does not redirect it.
void HostSimulator::reply(std::string method, std::string argument, double delay) {
  pending_.push_back({now_ + delay, HostMessage{settings_.receiverObject, std::move(method), std::move(argument)}});
}

// False only when the file cannot be opened, and `text` is then untouched; an empty file gives
// true and an empty string.
bool HostSimulator::readAsset(const std::string& file, std::string& text) const {
  const std::filesystem::path path =
      std::filesystem::path(file).is_absolute() ? std::filesystem::path(file) : world_.assets().resolve(file);
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

HostCallResult HostSimulator::call(std::string_view method, std::string_view argument) {
  commands_.push_back({std::string(method), std::string(argument)});
  world_.log().info("Host simulator: " + std::string(method) + "(\"" + engine::clipForLog(argument) + "\")");

  if (method == "ADShowVideo" || method == "TestADShowVideo") {
    if (settings_.videoSucceeds) reply("callMsg", "reward:" + std::string(argument), settings_.videoDelay);
    else reply("callFail", "视频加载失败", settings_.videoDelay);
  } else if (method == "onChannelInfo") {
    std::string text;
    if (!readAsset(settings_.channelFile, text)) {
      world_.log().error("Host simulator: cannot read the channel configuration '" + settings_.channelFile +
                         "'; answering with the defaults");
      text.clear();
    }
    // Sent even when the file was unreadable, so a game waiting for the answer gets one.
    reply("callChannel", text);
  } else if (method == "YinSiZhengCeVal") {
    std::string text;
    if (!readAsset(settings_.privacyFile, text)) {
      world_.log().error("Host simulator: cannot read the privacy text '" + settings_.privacyFile + "'");
      text.clear();
    }
    reply("callYSVal", text);
  } else if (method == "onAbPath") {
    answerPathList();
  } else if (method == "ADShowNative" || method == "TestADShowNative") {
    if (settings_.nativeAds) answerNativeAd(argument);
  } else if (method == "ADShowTost") {
    toast_.show(std::string(argument), now_);
  } else if (method == "ADShowQuit") {
    world_.log().info("Host simulator: exit flow, quitting");
    world_.app().quit();
  }
  // Every other command (the more-games page, the privacy page, ad reports) is only logged.
  return {};
}

// The file is decoded and encoded again, so the message has encodeHostList's form whatever the
// file's layout. Either failure leaves `paths` empty and still sends a reply.
void HostSimulator::answerPathList() {
  std::string text;
  std::vector<std::string> paths;
  if (!readAsset(settings_.pathListFile, text)) {
    world_.log().error("Host simulator: cannot read the path list '" + settings_.pathListFile +
                       "'; answering with an empty list");
  } else {
    std::string error;
    if (auto list = decodeHostList(text, &error)) paths = std::move(*list);
    else world_.log().error("Host simulator: '" + settings_.pathListFile + "': " + error);
  }
  reply("callAbPath", encodeHostList(paths));
}

// For "host/native_ad.json" and placement "101" it tries "host/native_ad_101.json" first, then the
// general file.
bool HostSimulator::readAdFile(const std::string& file, std::string_view placement, std::string& text) const {
  const std::filesystem::path general(file);
  const std::string specific = (general.parent_path() / (general.stem().string() + "_" + std::string(placement) +
                                                         general.extension().string()))
                                   .string();
  // A placement is a short code; anything that could step out of the host folder is ignored.
  if (!placement.empty() && placement.find_first_of("/\\.") == std::string_view::npos && readAsset(specific, text))
    return true;
  return readAsset(file, text);
}

std::string HostSimulator::withPictureAddress(std::string text) {
  static constexpr std::string_view kToken = "{pictures}";
  if (text.find(kToken) == std::string::npos) return text;
  if (!pictures_ && !picturesFailed_) {
    const std::filesystem::path folder = std::filesystem::path(settings_.pictureFolder).is_absolute()
                                             ? std::filesystem::path(settings_.pictureFolder)
                                             : world_.assets().resolve(settings_.pictureFolder);
    std::string error;
    pictures_ = PictureServer::start(folder, error);
    if (pictures_) {
      world_.log().info("Host simulator: advertisement pictures at " + pictures_->baseUrl());
    } else {
      picturesFailed_ = true;  // said once; the advertisements go out with addresses that fail
      world_.log().error("Host simulator: no picture server: " + error);
    }
  }
  const std::string base = pictures_ ? pictures_->baseUrl() : "http://127.0.0.1:0";
  // The search resumes behind the inserted address, so that text is not scanned again: with the
  // token at 5 and a base of 22 characters, it goes on at 27.
  for (std::size_t at = text.find(kToken); at != std::string::npos; at = text.find(kToken, at + base.size()))
    text.replace(at, kToken.size(), base);
  return text;
}

void HostSimulator::answerNativeAd(std::string_view placement) {
  // `text` is moved from after the first answer; the second readAdFile assigns it anew before it
  // is used.
  std::string text;
  if (readAdFile(settings_.nativeAdFile, placement, text))
    reply("callNaviteData", withPictureAddress(std::move(text)));
  else
    world_.log().error("Host simulator: cannot read the native advertisement '" + settings_.nativeAdFile + "'");
  // The icon advertisement is optional: without a file the host simply has none.
  if (readAdFile(settings_.iconAdFile, placement, text)) reply("callIconNaviteData", withPictureAddress(std::move(text)));
}

// Good lines play even when others are bad, and the result is then false. An unreadable file
// leaves a running script as it is.
bool HostSimulator::loadScript(std::string_view file) {
  std::string text;
  const std::string name(file);
  if (!readAsset(name, text)) {
    world_.log().error("Host simulator: cannot read the host script '" + name + "'");
    return false;
  }
  std::vector<std::string> errors;
  auto entries = parseHostScript(text, name, errors);
  for (const auto& e : errors) world_.log().error("Host script " + e);
  playScript(std::move(entries));
  return errors.empty();
}

// Replaces a script still running. The entries must be sorted by time, as parseHostScript returns
// them, because tick() stops at the first one not yet due.
void HostSimulator::playScript(std::vector<HostScriptEntry> entries) {
  script_ = std::move(entries);
  scriptNext_ = 0;
  scriptArmed_ = true;
}

void HostSimulator::tick(double realTime) {
  now_ = realTime;
  toast_.tick(realTime);
  // The replay's clock starts on this tick: if it comes at 12.0 s, an entry at 0.5 is due at 12.5
  // and one at 0 right now.
  if (scriptArmed_) {
    scriptArmed_ = false;
    scriptStart_ = realTime;
  }
  // A tiny tolerance, so a message due at 0.5 s arrives on the frame that reaches 0.5 s.
  constexpr double kEps = 1e-6;
  while (scriptNext_ < script_.size() && scriptStart_ + script_[scriptNext_].at <= realTime + kEps)
    queue_->post(script_[scriptNext_++].message);
  // Emptied after the last post, because pendingCount() adds the whole size of script_.
  if (scriptNext_ >= script_.size() && !script_.empty()) {
    script_.clear();
    scriptNext_ = 0;
  }
  // Delays differ, so pending_ is not in due order and is scanned whole; what still waits keeps
  // its order.
  std::vector<Pending> later;
  for (auto& p : pending_) {
    if (p.due <= realTime + kEps) queue_->post(std::move(p.message));
    else later.push_back(std::move(p));
  }
  pending_ = std::move(later);
}

}  // namespace kit
