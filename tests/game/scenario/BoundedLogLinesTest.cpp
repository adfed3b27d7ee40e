// Host messages with megabytes in their argument, sent to the shipped menu's receiver: the game's
// log lines that quote them quote a bounded piece and the size, so none grows past a kilobyte
// however much the host sends.
#include <string>

#include "kit/host/HostMessageDelivery.h"
#include "kit/host/HostMessageQueue.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

const std::string kHuge(2 << 20, 'x');  // 2 MB

// A native-ad record the views take and show, with 2 MB in its texts and its picture address.
std::string hugeAdRecord() {
  return R"({"code": 200, "adList": [{"adId": "a", "title": ")" + kHuge + R"(", "desc": ")" + kHuge +
         R"(", "clickBtnTxt": "ok", "creativeType": 2, "imgUrlList": ["http://127.0.0.1:9/)" + kHuge +
         R"(.png"]}], "config": {"isTextBtn": true}, "icon": {"type": 1}})";
}

TEST_F(ScenarioTest, TwoMegabyteHostArgumentsLeaveNoLogLineOverAKilobyte) {
  loadScene("MainMenu");
  stepSeconds(0.5f);
  for (const char* method : {"callMsg", "callFail", "callChannel", "callYSVal", "callAbPath", "abMask",
                             "callNaviteData", "callIconNaviteData", "IconSetActive", "NoSuchMethod"})
    kit::deliverHostMessage(*world, {"ClientIdeMessage", method, kHuge});
  kit::deliverHostMessage(*world, {"ClientIdeMessage", "callNaviteData", hugeAdRecord()});
  kit::deliverHostMessage(*world, {"ClientIdeMessage", "callIconNaviteData", hugeAdRecord()});
  kit::deliverHostMessage(*world, {kHuge, kHuge, kHuge});
  stepSeconds(1.0f);

  std::size_t longest = 0, quoting = 0;
  for (const auto& line : log->lines()) {
    longest = std::max(longest, line.text.size());
    if (line.text.find("(2097152 bytes)") != std::string::npos) ++quoting;
    EXPECT_LE(line.text.size(), 1024u) << line.text.substr(0, 200);
  }
  EXPECT_GT(quoting, 3u) << "the lines that quote the arguments say their size";
  EXPECT_GT(longest, 0u);
}

}  // namespace
}  // namespace scenario
