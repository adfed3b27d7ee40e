#pragma once
// The app-store channel and platform the host reports, and the configuration record handed to
// channel-info callbacks.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class Channel : std::int32_t {
  Null = 0, vivo = 1, huawei = 2, huawei_o = 3, huawei_blank = 4, test = 5, xiaomi = 6, oppo = 7,
  vivo_rpk = 8, vivo_o_rpk = 9, oppo_rpk = 10, oppo_o_rpk = 11, xiaomi_rpk = 12, xiaomi_o_rpk = 13,
  huawei_rpk = 14, huawei_o_rpk = 15, wx = 16, other = 17
};

enum class Platform : std::int32_t { Android = 0, Ios = 1, WebGL = 2, Rpk = 3, Ohter = 4, Pc = 5, Null = 6 };

// Member names, exact case; nullopt for a name that is not a member.
std::optional<Channel> channelFromName(std::string_view name);
std::optional<Platform> platformFromName(std::string_view name);
const char* channelName(Channel channel);
const char* platformName(Platform platform);

class ChannelObj {
 public:
  ChannelObj() = default;
  ChannelObj(Channel channel, Platform platform, std::string mail, bool moreGames, bool ysclBtn, bool showMail,
             bool showAdIcon, bool showLogout, bool showExit)
      : initChannel(channel), mail(std::move(mail)), moreGames(moreGames), ysclBtn(ysclBtn), showMail(showMail),
        showAdIcon(showAdIcon), showLogout(showLogout), showExit(showExit), platform(platform) {}

  Channel initChannel = Channel::Null;
  std::string mail;
  bool moreGames = false;
  bool ysclBtn = false;
  bool showMail = false;
  bool showAdIcon = false;
  bool showLogout = false;
  bool showExit = false;
  Platform platform = Platform::Null;
};

}  // namespace game
