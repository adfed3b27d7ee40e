/*
 * Turns the host's named text messages into callback calls, stored configuration and calls on the
 * advertisement and mask views. On waking, the receiver claims the world's single slot and then
 * tells the host it is ready. Video, privacy-text and path replies each empty a slot that
 * ClientIdeSystem filled before calling the host, while channel replies take the oldest entry of a
 * queue. Advertisement data is not kept here: it is parsed and passed at once to the view found
 * among the loaded objects.
 */
#include "game/channel/ClientIdeMessage.h"

#include <nlohmann/json.hpp>

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/services/JsonInput.h"
#include "game/channel/ChannelViews.h"
#include "game/channel/ClientIde.h"
#include "game/channel/JCLNaviteAdData.h"
#include "kit/host/HostList.h"

namespace game {

void ClientIdeMessage::describe(engine::Describer& d) {
  Behaviour::describe(d);
  d.op("callMsg", &ClientIdeMessage::callMsg);
  d.op("callFail", &ClientIdeMessage::callFail);
  d.op("callChannel", &ClientIdeMessage::callChannel);
  d.op("callYSVal", &ClientIdeMessage::callYSVal);
  d.op("callAbPath", &ClientIdeMessage::callAbPath);
  d.op("abMask", &ClientIdeMessage::abMask);
  d.op("callNaviteData", &ClientIdeMessage::callNaviteData);
  d.op("hideNavite", &ClientIdeMessage::hideNavite);
  d.op("callIconNaviteData", &ClientIdeMessage::callIconNaviteData);
  d.op("IconSetActive", &ClientIdeMessage::IconSetActive);
  d.op("hideIconNavite", &ClientIdeMessage::hideIconNavite);
}

void ClientIdeMessage::awake() {
  engine::Ref<ClientIdeMessage>& slot = GameState::of(world()).receiver;
  // A second receiver, for example from a scene loaded again, destroys its object and returns
  // before Ready is sent. Pending callbacks and the stored configuration stay with the first one.
  if (slot && slot.get() != this) {
    world().log().info("销毁自身");
    world().destroy(gameObject());
    return;
  }
  world().log().info("赋值自身instance");
  slot = this;
  world().keepAcrossLoads(gameObject());
  // Has to run before Ready, since a configuration the host sends in answer would be wiped by a
  // later reset.
  resetConfiguration();
  ClientIdeSystem::Control(world(), ClientIde::Ready);
}

void ClientIdeMessage::resetConfiguration() {
  initChannel = Channel::Null;
  showLogout = false;
  showMail = false;
  moreGames = false;
  ysclBtn = false;
  showAdIcon = false;
  platform = Platform::Null;
  mail.clear();
}

ChannelObj ClientIdeMessage::channelObj() const {
  return ChannelObj(initChannel, platform, mail, moreGames, ysclBtn, showMail, showAdIcon, showLogout, showExit);
}

// Each slot is emptied before its callback runs, so a callback that asks again (and so fills the
// slot anew) keeps its new request.

void ClientIdeMessage::callMsg(std::string info) {
  world().log().info("接收成功");
  // An empty message completes nothing: the callback stays stored and videoPending() stays true.
  if (info.empty() || !Action) return;
  VideoCallback callback = std::move(Action);
  // A moved-from std::function is left in an unspecified state, so the slot is cleared explicitly;
  // videoPending() and the next reply test it.
  Action = nullptr;
  callback(true);
}

void ClientIdeMessage::callFail(std::string info) {
  world().log().info("err：" + engine::clipForLog(info));
  // Unlike in callMsg, an empty text also ends the request: the text goes only to the log, and the
  // callback gets false.
  if (!Action) return;
  VideoCallback callback = std::move(Action);
  Action = nullptr;
  callback(false);
}

namespace {

using nlohmann::json;

// Reads the keys in their fixed order; an absent key sets the default. The first bad value ends
// the reading with an error line: what was read before it stays, the rest keeps its old value.
class ChannelReader {
 public:
  // Keeps references only, so the parsed object must outlive the reader, as root does in
  // callChannel.
  ChannelReader(engine::World& world, const json& object) : world_(world), object_(object) {}

  bool string(const char* key, std::string& out) {
    const json* v = find(key);
    if (!v) {
      out.clear();
      return true;
    }
    // A JSON null counts as present, so it fails here and does not set the default.
    if (!v->is_string()) return fail(key, "a string", *v);
    out = v->get<std::string>();
    return true;
  }
  bool boolean(const char* key, bool& out) {
    const json* v = find(key);
    if (!v) {
      out = false;
      return true;
    }
    if (!v->is_boolean()) return fail(key, "true or false", *v);
    out = v->get<bool>();
    return true;
  }
  // Maps a name to an enum value through lookup, whose empty result means an unknown name. Case
  // matters: "oppo" gives Channel::oppo, "OPPO" ends the reading, and only an absent key gives the
  // fallback.
  template <class E, class Lookup>
  bool member(const char* key, E& out, E fallback, Lookup lookup, const char* enumName) {
    const json* v = find(key);
    if (!v) {
      out = fallback;
      return true;
    }
    if (!v->is_string()) return fail(key, (std::string("a ") + enumName + " name as a string").c_str(), *v);
    auto e = lookup(v->get<std::string>());
    if (!e) return fail(key, (std::string("a member of ") + enumName).c_str(), *v);
    out = *e;
    return true;
  }

 private:
  const json* find(const char* key) const {
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }
  bool fail(const char* key, const char* wanted, const json& got) {
    world_.log().error("ClientIdeMessage.callChannel: \"" + std::string(key) + "\" must be " + wanted + ", got " +
                       engine::describeJsonValue(got) + "; the rest of the configuration is left as it was");
    return false;
  }
  engine::World& world_;
  const json& object_;
};

// One error line for a message, however many of its fields were skipped: the first few, and
// how many more.
void logSkippedFields(engine::Log& log, const std::string& prefix, const std::vector<std::string>& warnings) {
  if (warnings.empty()) return;
  constexpr std::size_t kShown = 3;
  std::string line = prefix;
  for (std::size_t i = 0; i < warnings.size() && i < kShown; ++i) line += (i ? "; " : "") + warnings[i];
  // With five warnings the line holds the first three and then "; and 2 more fields skipped".
  if (warnings.size() > kShown) line += "; and " + std::to_string(warnings.size() - kShown) + " more fields skipped";
  log.error(line);
}

}  // namespace

// An empty message changes no field and still answers the oldest request with the stored
// configuration. Unreadable JSON, a non-object or a bad value returns early, which leaves that
// request queued for a later reply.
void ClientIdeMessage::callChannel(std::string info) {
  if (info.empty()) {
    world().log().info("使用默认参数");
  } else {
    json root;
    std::string error;
    if (!engine::parseJsonInput(info, root, error)) {
      world().log().error("ClientIdeMessage.callChannel: the channel configuration is " + error + ": " +
                          engine::quoteInput(info));
      return;
    }
    if (!root.is_object()) {
      world().log().error("ClientIdeMessage.callChannel: the channel configuration is not a JSON object: " +
                          engine::quoteInput(info));
      return;
    }
    ChannelReader r(world(), root);
    // The && chain stops at the first failing key. If moreGames comes as the string "true",
    // channelName and mail are already stored, while moreGames and the keys after it keep their
    // old values.
    const bool ok = r.member("channelName", initChannel, Channel::Null, channelFromName, "Channel") &&
                    r.string("mail", mail) && r.boolean("moreGames", moreGames) && r.boolean("ysclBtn", ysclBtn) &&
                    r.boolean("showMail", showMail) && r.boolean("showAdIcon", showAdIcon) &&
                    r.boolean("showExit", showExit) && r.boolean("showLogout", showLogout) &&
                    r.member("platform", platform, Platform::Null, platformFromName, "Platform");
    if (!ok) return;
  }
  if (ActionCh.empty()) return;
  ChannelCallback callback = std::move(ActionCh.front());
  // Removed before the call, because the callback may ask for the channel again and push onto this
  // vector. An empty callback is used up by its reply too, so later replies still match their
  // requests in order.
  ActionCh.erase(ActionCh.begin());
  if (callback) callback(channelObj());
}

void ClientIdeMessage::callYSVal(std::string text) {
  // Empty text is only logged; the callback still runs with it.
  if (text.empty()) world().log().info("没有接收到参数");
  if (!ActionString) return;
  PrivacyTextCallback callback = std::move(ActionString);
  ActionString = nullptr;
  callback(text);
}

void ClientIdeMessage::callAbPath(std::string paths) {
  std::string error;
  auto list = kit::decodeHostList(paths, &error);
  // Checked before the slot is touched, so a malformed list leaves the callback waiting for
  // another reply.
  if (!list) {
    world().log().error("ClientIdeMessage.callAbPath: the path list must be a JSON array of strings: " + error);
    return;
  }
  if (!ActionAb) return;
  PathListCallback callback = std::move(ActionAb);
  ActionAb = nullptr;
  callback(*list);
}

void ClientIdeMessage::abMask(std::string val) {
  auto* mask = world().findObjectOfType<ChannelMaskView>();
  if (!mask) {
    world().log().error("ClientIdeMessage.abMask: there is no JADMask in the loaded scenes");
    return;
  }
  mask->Show(std::move(val));
}

void ClientIdeMessage::callNaviteData(std::string ad) {
  world().log().info("接受到调用命令================>");
  std::string error;
  std::vector<std::string> warnings;
  auto data = parseNaviteAdData(ad, error, &warnings);
  // Logged before the result is checked, so skipped fields are reported even when the parse as a
  // whole fails.
  logSkippedFields(world().log(), "ClientIdeMessage.callNaviteData: ", warnings);
  if (!data) {
    world().log().error("ClientIdeMessage.callNaviteData: " + error);
    world().log().info("原生加载失败");
    return;
  }
  if (auto* view = world().findObjectOfType<NativeAdView>()) view->showNativeAD(*data);
  else world().log().info("请添加广告预制体");
}

void ClientIdeMessage::hideNavite() {
  if (auto* view = world().findObjectOfType<NativeAdView>()) view->onCallNativeClose();
  else world().log().info("请添加广告预制体");
}

void ClientIdeMessage::callIconNaviteData(std::string ad) {
  std::string error;
  std::vector<std::string> warnings;
  auto data = parseNaviteAdData(ad, error, &warnings);
  logSkippedFields(world().log(), "ClientIdeMessage.callIconNaviteData: ", warnings);
  if (!data) {
    world().log().error("ClientIdeMessage.callIconNaviteData: " + error);
    world().log().info("原生ICON加载失败");
    return;
  }
  if (auto* view = world().findObjectOfType<IconNativeAdView>()) view->showNativeAD(*data);
  else world().log().info("请添加广告预制体");
}

void ClientIdeMessage::IconSetActive(std::string type) {
  auto* view = world().findObjectOfType<IconNativeAdView>();
  if (!view) return;
  engine::GameObject* group = view->iconNativeGroup().get();
  if (!group) {
    world().log().error("ClientIdeMessage.IconSetActive: the icon view's Icon_NativeGroup is not set");
    return;
  }
  // Only the exact text "true" shows the group; "True", "1" and an empty string hide it.
  group->setActive(type == "true");
}

void ClientIdeMessage::hideIconNavite() {
  if (auto* view = world().findObjectOfType<IconNativeAdView>()) view->onCallNativeClose();
  else world().log().info("请添加ICON广告预制体");
}

}  // namespace game
