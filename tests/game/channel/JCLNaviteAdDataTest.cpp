/*
 * Checks how parseNaviteAdData turns the host's JSON text into an ad record. Problems fall into
 * two levels: text that is not a JSON object gives no record and fills the error string, while a
 * single bad field keeps its default and adds a warning. The warning list is an optional argument,
 * and some tests leave it out.
 */
#include <gtest/gtest.h>

#include "game/channel/JCLNaviteAdData.h"

using game::parseNaviteAdData;

namespace {

// The raw string pieces join into one JSON text. Nearly every value is distinct and differs from
// its default, so a field read from the wrong key would show up.
TEST(JCLNaviteAdDataTest, EveryFieldIsReadByItsName) {
  std::string error;
  auto data = parseNaviteAdData(
      R"({"code":200,"adList":[{"adId":"a1","title":"T","desc":"D","source":"S","icon":"http://i/ic.png",)"
      R"("imgUrlList":["http://i/1.png","http://i/2.png"],"videoUrlList":["v"],"videoRatio":["16:9"],)"
      R"("logoUrl":"L","clickBtnTxt":"下载","creativeType":4,"interactionType":1},{"adId":"a2"}],)"
      R"("config":{"closeBgBtn":true,"isTest":true,"isTextBtn":true,"closeBtnWidth":30,"closeBtnHeight":31,)"
      R"("closePosX":-5,"closePosY":12},)"
      R"("icon":{"type":2,"horizontal":"right","vertical":"top","horizontal_num":8,"vertical_num":-9}})",
      error);
  ASSERT_TRUE(data) << error;
  EXPECT_EQ(data->code, 200);
  ASSERT_EQ(data->adList.size(), 2u);
  const auto& a = data->adList[0];
  EXPECT_EQ(a.adId, "a1");
  EXPECT_EQ(a.title, "T");
  EXPECT_EQ(a.desc, "D");
  EXPECT_EQ(a.source, "S");
  EXPECT_EQ(a.icon, "http://i/ic.png");
  EXPECT_EQ(a.imgUrlList, (std::vector<std::string>{"http://i/1.png", "http://i/2.png"}));
  EXPECT_EQ(a.videoUrlList, (std::vector<std::string>{"v"}));
  EXPECT_EQ(a.videoRatio, (std::vector<std::string>{"16:9"}));
  EXPECT_EQ(a.logoUrl, "L");
  EXPECT_EQ(a.clickBtnTxt, "下载");
  EXPECT_EQ(a.creativeType, 4);
  EXPECT_EQ(a.interactionType, 1);
  // The second ad has only an id, so its other fields must hold defaults and not values carried
  // over from the first ad.
  EXPECT_EQ(data->adList[1].adId, "a2");
  EXPECT_EQ(data->adList[1].creativeType, 0);
  EXPECT_TRUE(data->config.closeBgBtn && data->config.isTest && data->config.isTextBtn);
  EXPECT_EQ(data->config.closeBtnWidth, 30);
  EXPECT_EQ(data->config.closeBtnHeight, 31);
  EXPECT_EQ(data->config.closePosX, -5);
  EXPECT_EQ(data->config.closePosY, 12);
  EXPECT_EQ(data->icon.type, 2);
  EXPECT_EQ(data->icon.horizontal, "right");
  EXPECT_EQ(data->icon.vertical, "top");
  EXPECT_EQ(data->icon.horizontal_num, 8);
  EXPECT_EQ(data->icon.vertical_num, -9);
}

// Unknown keys are accepted silently, both at the top level and inside config; neither they nor
// absent keys count as warnings.
TEST(JCLNaviteAdDataTest, MissingKeysKeepTheEmptyValuesAndUnknownOnesAreIgnored) {
  std::string error;
  std::vector<std::string> warnings;
  auto data = parseNaviteAdData(R"({"other":1,"config":{"unknown":true}})", error, &warnings);
  ASSERT_TRUE(data) << error;
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(data->code, 0);
  EXPECT_TRUE(data->adList.empty());
  EXPECT_FALSE(data->config.isTest);
  EXPECT_EQ(data->icon.type, 0);
  EXPECT_EQ(data->icon.horizontal, "");
}

// Four fields are wrong and each gives one warning with its full path, including the list index.
TEST(JCLNaviteAdDataTest, AWrongTypeKeepsTheDefaultAndNamesTheKey) {
  std::string error;
  std::vector<std::string> warnings;
  auto data = parseNaviteAdData(
      R"({"code":"200","adList":[{"adId":7,"title":"ok","imgUrlList":["a",3]}],"icon":{"type":9999999999}})", error,
      &warnings);
  ASSERT_TRUE(data) << error;
  EXPECT_EQ(data->code, 0);
  ASSERT_EQ(data->adList.size(), 1u);
  EXPECT_EQ(data->adList[0].adId, "");
  EXPECT_EQ(data->adList[0].title, "ok");
  // One wrong item discards the whole list: ["a",3] ends up empty and does not keep "a". The
  // neighbouring title is unaffected.
  EXPECT_TRUE(data->adList[0].imgUrlList.empty());
  EXPECT_EQ(data->icon.type, 0);
  ASSERT_EQ(warnings.size(), 4u);
  // The warnings do not follow the order of the text: "code" is written first but is reported
  // third, after the adList entries.
  EXPECT_NE(warnings[0].find("\"adList[0].adId\""), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("\"adList[0].imgUrlList\""), std::string::npos) << warnings[1];
  EXPECT_NE(warnings[2].find("\"code\""), std::string::npos) << warnings[2];
  EXPECT_NE(warnings[3].find("\"icon.type\""), std::string::npos) << warnings[3];
}

// Covers one above the largest value, one below the smallest, the largest unsigned 64-bit number,
// which would become -1 if cut to 32 bits, and a fraction, which must not be rounded.
TEST(JCLNaviteAdDataTest, IntegersOutsideThe32BitRangeAreRefused) {
  for (const char* text : {R"({"code":18446744073709551615})", R"({"code":2147483648})", R"({"code":-2147483649})",
                           R"({"code":200.5})"}) {
    std::string error;
    std::vector<std::string> warnings;
    auto data = parseNaviteAdData(text, error, &warnings);
    ASSERT_TRUE(data) << text;
    EXPECT_EQ(data->code, 0) << text;
    EXPECT_EQ(warnings.size(), 1u) << text;
  }
  std::string error;
  auto edge = parseNaviteAdData(R"({"code":-2147483648,"config":{"closePosX":2147483647}})", error);
  ASSERT_TRUE(edge) << error;
  // Written as a subtraction because 2147483648 does not fit an int, so the smallest value can't
  // be written directly as a negated int literal. Both limits themselves must be accepted.
  EXPECT_EQ(edge->code, -2147483647 - 1);
  EXPECT_EQ(edge->config.closePosX, 2147483647);
}

TEST(JCLNaviteAdDataTest, TextThatIsNoObjectGivesNoRecord) {
  // Includes valid JSON of the wrong kind, such as null, an array and a number, beside empty and
  // cut-off text; all must give no record and a non-empty error.
  for (const char* text : {"", "null", "[1,2]", "\"ad\"", "{\"code\":", "200"}) {
    std::string error;
    EXPECT_FALSE(parseNaviteAdData(text, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace
