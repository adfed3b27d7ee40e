#pragma once
// The native-advertisement message the host sends as JSON ("callNaviteData",
// "callIconNaviteData"). Each JSON key is the field's name; an absent key leaves the field at its
// empty or zero value, and keys not listed are ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct JCLNaviteAdItem {
  std::string adId;
  std::string title;
  std::string desc;
  std::string source;
  std::string icon;
  std::vector<std::string> imgUrlList;
  std::vector<std::string> videoUrlList;
  std::vector<std::string> videoRatio;
  std::string logoUrl;
  std::string clickBtnTxt;
  std::int32_t creativeType = 0;
  std::int32_t interactionType = 0;
};

struct JCLADConfig {
  bool closeBgBtn = false;
  bool isTest = false;
  bool isTextBtn = false;
  std::int32_t closeBtnWidth = 0;
  std::int32_t closeBtnHeight = 0;
  std::int32_t closePosX = 0;
  std::int32_t closePosY = 0;
};

struct JCLIconAd {
  std::int32_t type = 0;
  std::string horizontal;
  std::string vertical;
  std::int32_t horizontal_num = 0;
  std::int32_t vertical_num = 0;
};

struct JCLNaviteAdData {
  std::vector<JCLNaviteAdItem> adList;
  std::int32_t code = 0;
  JCLADConfig config;
  JCLIconAd icon;
};

// The records as JSON text, each key the field's name (the views log what they were given).
std::string toJson(const JCLNaviteAdData& data);
std::string toJson(const JCLADConfig& config);

// Nothing when the text is not a JSON object (`error` says why). A key holding a value of the
// wrong type keeps the field's default and adds a note to `warnings`, one per key.
std::optional<JCLNaviteAdData> parseNaviteAdData(std::string_view json, std::string& error,
                                                 std::vector<std::string>* warnings = nullptr);

}  // namespace game
