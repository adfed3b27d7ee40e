/*
 * Translates channels and platforms to and from their names by linear search through two constant
 * tables, which serve both directions so the two cannot disagree.
 */
#include "game/channel/Channel.h"

#include <array>
#include <utility>

namespace game {

namespace {
// The size is written out: a new channel needs both an entry and a larger count. A count above the
// number of entries would leave a null name, which the comparison in channelFromName cannot take.
constexpr std::array<std::pair<const char*, Channel>, 18> kChannels = {{
    {"Null", Channel::Null}, {"vivo", Channel::vivo}, {"huawei", Channel::huawei},
    {"huawei_o", Channel::huawei_o}, {"huawei_blank", Channel::huawei_blank}, {"test", Channel::test},
    {"xiaomi", Channel::xiaomi}, {"oppo", Channel::oppo}, {"vivo_rpk", Channel::vivo_rpk},
    {"vivo_o_rpk", Channel::vivo_o_rpk}, {"oppo_rpk", Channel::oppo_rpk}, {"oppo_o_rpk", Channel::oppo_o_rpk},
    {"xiaomi_rpk", Channel::xiaomi_rpk}, {"xiaomi_o_rpk", Channel::xiaomi_o_rpk},
    {"huawei_rpk", Channel::huawei_rpk}, {"huawei_o_rpk", Channel::huawei_o_rpk}, {"wx", Channel::wx},
    {"other", Channel::other},
}};
constexpr std::array<std::pair<const char*, Platform>, 7> kPlatforms = {{
    {"Android", Platform::Android}, {"Ios", Platform::Ios}, {"WebGL", Platform::WebGL}, {"Rpk", Platform::Rpk},
    {"Ohter", Platform::Ohter}, {"Pc", Platform::Pc}, {"Null", Platform::Null},
}};
}  // namespace

// "Null" is an ordinary entry and gives Channel::Null; nullopt is kept for names not in the table.
std::optional<Channel> channelFromName(std::string_view name) {
  for (const auto& [n, c] : kChannels)
    if (name == n) return c;
  return std::nullopt;
}

std::optional<Platform> platformFromName(std::string_view name) {
  for (const auto& [n, p] : kPlatforms)
    if (name == n) return p;
  return std::nullopt;
}

const char* channelName(Channel channel) {
  for (const auto& [n, c] : kChannels)
    if (c == channel) return n;
  // Reached by a value outside the table, such as 18 cast to Channel.
  return "?";
}

const char* platformName(Platform platform) {
  for (const auto& [n, p] : kPlatforms)
    if (p == platform) return n;
  return "?";
}

}  // namespace game
