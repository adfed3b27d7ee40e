// The card and icon advertisement views: layouts, stop rules, reports, clicks, the host's hide,
// and picture downloads from the loopback server.
#include <string>

#include "game/channel/NativeAdParts.h"
#include "tests/game/channel/NativeAdFixture.h"

using game::AdPictureLayout;

namespace {

struct LayoutCase {
  int creativeType;
  AdPictureLayout layout;
};

// Needs no world or server, since the layout is chosen by a free function from the number alone.
class PictureLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PictureLayoutTest, CreativeTypePicksTheLayout) {
  EXPECT_EQ(game::pictureLayoutFor(GetParam().creativeType), GetParam().layout);
}

// Types 2 to 9 give the same layout with 100 added: 7 and 107 are both SmallImage, 5 and 105 both
// NoPicture. Numbers outside the known ones, such as 0 and -2, fall back to NoPicture.
const LayoutCase kLayouts[] = {
    {2, AdPictureLayout::LargeImage},   {3, AdPictureLayout::LargeImage},  {4, AdPictureLayout::LargeImage},
    {102, AdPictureLayout::LargeImage}, {103, AdPictureLayout::LargeImage}, {104, AdPictureLayout::LargeImage},
    {6, AdPictureLayout::Video},        {9, AdPictureLayout::Video},       {106, AdPictureLayout::Video},
    {109, AdPictureLayout::Video},      {7, AdPictureLayout::SmallImage},  {107, AdPictureLayout::SmallImage},
    {8, AdPictureLayout::ThreeImages},  {108, AdPictureLayout::ThreeImages}, {5, AdPictureLayout::NoPicture},
    {105, AdPictureLayout::NoPicture},  {0, AdPictureLayout::NoPicture},   {-2, AdPictureLayout::NoPicture},
};

INSTANTIATE_TEST_SUITE_P(Types, PictureLayoutTest, ::testing::ValuesIn(kLayouts), [](const auto& info) {
  const int t = info.param.creativeType;
  // Test names may not contain a minus sign, so -2 becomes "Minus2" while 102 becomes "Type102".
  return t < 0 ? "Minus" + std::to_string(-t) : "Type" + std::to_string(t);
});

class CardViewTest : public channel_test::NativeAdFixture {};

// Type 105 has the NoPicture layout, so an empty address list does not stop it. The report is
// expected as soon as showNativeAD returns, without a frame in between.
TEST_F(CardViewTest, Type105ShowsTheTextsWithoutAPictureAndReports) {
  card->showNativeAD(ad(105, {}));
  EXPECT_TRUE(card->NativeAd->activeLocally());
  EXPECT_EQ(card->AdTitle->text(), "标题");
  EXPECT_EQ(card->AdSourceText->text(), "来源");
  EXPECT_EQ(card->AdBtnText->text(), "查看");
  EXPECT_FALSE(card->AdImageGroup->activeLocally());
  EXPECT_FALSE(card->AdSmallGroup->activeLocally());
  EXPECT_FALSE(card->AdThreeGroup->activeLocally());
  EXPECT_FALSE(card->AdVideoGroup->activeLocally());
  EXPECT_TRUE(sent("reportAdShow", "ad-1"));
  EXPECT_EQ(card->adId, "ad-1");
}

// The small layout tolerates what stops the large and video ones: its group is switched on, but no
// download is started for the empty address.
TEST_F(CardViewTest, Type7WithAnEmptyAddressShowsTheCardWithoutAPicture) {
  card->showNativeAD(ad(7, {""}));
  EXPECT_TRUE(card->NativeAd->activeLocally());
  EXPECT_TRUE(card->AdSmallGroup->activeLocally());
  EXPECT_EQ(card->downloadsRunning(), 0u);
  EXPECT_TRUE(sent("reportAdShow", "ad-1"));
}

struct StopCase {
  const char* name;
  int creativeType;
  std::vector<std::string> urls;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CardStopTest : public channel_test::NativeAdFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(CardStopTest, AMissingPictureShowsNothingAndReportsNothing) {
  card->showNativeAD(ad(GetParam().creativeType, GetParam().urls));
  EXPECT_FALSE(card->NativeAd->activeLocally());
  EXPECT_FALSE(sentMethod("reportAdShow"));
  // The id stays empty as well, so a stopped advertisement leaves nothing behind that a later
  // click could report.
  EXPECT_EQ(card->adId, "");
}

// Missing means either no list at all or an empty first address. The last case stops although its
// second address is filled, so for three pictures the first one decides.
const StopCase kStops[] = {
    {"LargeEmptyAddress", 2, {""}}, {"LargeNoList", 102, {}}, {"VideoEmptyAddress", 6, {""}},
    {"ThreeNoList", 8, {}},         {"ThreeEmptyFirst", 108, {"", "x"}},
};

INSTANTIATE_TEST_SUITE_P(Stops, CardStopTest, ::testing::ValuesIn(kStops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardViewTest, ALargePictureIsDownloadedIntoTheImage) {
  card->showNativeAD(ad(2, {picture("poster_street")}));
  EXPECT_TRUE(card->AdImageGroup->activeLocally());
  EXPECT_TRUE(sent("reportAdShow", "ad-1")) << "reported before the picture arrives";
  ASSERT_TRUE(downloadsEnd());
  ASSERT_TRUE(hasPicture(card->AdImage.get()));
  // The size is that of the downloaded picture; the UI element itself was built at 100 by 100.
  EXPECT_EQ(pictureSize(card->AdImage.get()), glm::vec2(640, 360));
  EXPECT_EQ(card->AdImage->sprite()->pivot(), glm::vec2(0, 0));
}

TEST_F(CardViewTest, ThreePicturesGoToTheGroupAndOneImageEachBeyondWhichNothingShows) {
  // Four addresses for three images. The sizes tell them apart: tile_3 is 200 by 150 and app_icon
  // 128 by 128, so the last check would fail if the fourth picture replaced the third.
  card->showNativeAD(ad(8, {picture("tile_1"), picture("tile_2"), picture("tile_3"), picture("app_icon")}));
  ASSERT_TRUE(downloadsEnd());
  EXPECT_TRUE(hasPicture(card->AdThreeGroup->getComponent<engine::Image>()));
  for (auto& image : card->AdThreeImages) EXPECT_TRUE(hasPicture(image.get()));
  EXPECT_EQ(pictureSize(card->AdThreeImages[2].get()), glm::vec2(200, 150)) << "the fourth address is not shown";
}

TEST_F(CardViewTest, AFailedPictureLeavesTheCardUsableAndSaysWhy) {
  card->showNativeAD(ad(2, {picture("no_such_picture")}));
  ASSERT_TRUE(downloadsEnd());
  EXPECT_FALSE(hasPicture(card->AdImage.get()));
  EXPECT_TRUE(card->NativeAd->activeLocally());
  bool said = false;
  // Any captured line may carry the server's 404, so the wording and position of the message are
  // left open.
  for (const auto& l : log->lines()) said |= l.text.find("404") != std::string::npos;
  EXPECT_TRUE(said);
  card->onNativeClose();
  EXPECT_TRUE(sent("reportAdclose", "ad-1"));
}

TEST_F(CardViewTest, ClosingDropsTheDownloadsSoNoPictureLandsLater) {
  card->showNativeAD(ad(2, {picture("poster_street")}));
  // The download is counted as soon as showNativeAD returns, before a frame runs, so the close
  // below hits one that is still under way.
  EXPECT_EQ(card->downloadsRunning(), 1u);
  card->onNativeClose();
  EXPECT_EQ(card->downloadsRunning(), 0u);
  // Gives a late picture thirty frames in which to appear, so the check does not pass merely
  // because it looked too early.
  for (int i = 0; i < 30; ++i) world.step(kFrame);
  EXPECT_FALSE(hasPicture(card->AdImage.get()));
}

TEST_F(CardViewTest, ANewAdvertisementReplacesThePreviousPictureAndTexts) {
  card->showNativeAD(ad(2, {picture("poster_street")}));
  ASSERT_TRUE(downloadsEnd());
  // The answer code is judged before the picture. With code 200 a large layout without an address
  // hides the root, as in kStops, but with 500 the view only resets its contents and leaves the
  // root as it was.
  game::JCLNaviteAdData failed = ad(2, {});
  failed.code = 500;
  card->showNativeAD(failed);
  EXPECT_TRUE(card->NativeAd->activeLocally()) << "the reset keeps the root's visibility";
  EXPECT_FALSE(hasPicture(card->AdImage.get()));
  EXPECT_FALSE(card->AdImageGroup->activeLocally());
  EXPECT_EQ(card->AdTitle->text(), "");
  // The one report belongs to the first advertisement; the failed answer adds none.
  EXPECT_EQ(sentCount("reportAdShow"), 1);
}

TEST_F(CardViewTest, AnEmptyListEndsLikeAMissingPicture) {
  game::JCLNaviteAdData data = ad(105, {});
  // The answer still has code 200, so unlike the failed answer above it is the missing item that
  // closes the card.
  data.adList.clear();
  card->showNativeAD(data);
  EXPECT_FALSE(card->NativeAd->activeLocally());
  EXPECT_FALSE(sentMethod("reportAdShow"));
}

TEST_F(CardViewTest, TheCloseButtonTakesItsSizePlaceAndTestColour) {
  game::JCLNaviteAdData data = ad(105, {});
  data.config.isTest = true;
  card->showNativeAD(data);
  EXPECT_EQ(card->AdCloseBtn->sizeOffset(), glm::vec2(70, 50));
  // The configured y of 6 arrives as -6: the setting counts downwards, the UI position upwards.
  EXPECT_EQ(card->AdCloseBtn->anchoredPosition(), glm::vec2(4, -6));
  const engine::Color c = card->AdCloseBtn->gameObject().getComponent<engine::Image>()->color();
  EXPECT_EQ(c.r, 0.0f);
  EXPECT_EQ(c.g, 255.0f);
  EXPECT_EQ(c.b, 34.0f);
  EXPECT_EQ(c.a, 120.0f);
  // The second advertisement has no test flag, which shows that the colour is set anew each time
  // and does not linger from the previous one.
  card->showNativeAD(ad(105, {}));
  EXPECT_EQ(card->AdCloseBtn->gameObject().getComponent<engine::Image>()->color().a, 0.0f) << "invisible, still tappable";
}

TEST_F(CardViewTest, WithCloseBgBtnATapOnTheCloseBackgroundIsAClickAndTheCardStays) {
  game::JCLNaviteAdData data = ad(105, {});
  data.config.closeBgBtn = true;
  card->showNativeAD(data);
  // With the switch on, this tap goes to the advertisement instead of closing it, so only
  // onNativeClose below hides the card and sends the close report.
  card->clickNativeCloseBg();
  EXPECT_TRUE(sent("reportAdClick", "ad-1"));
  EXPECT_TRUE(card->NativeAd->activeLocally());
  EXPECT_FALSE(sentMethod("reportAdclose"));
  card->onNativeClose();
  EXPECT_FALSE(card->NativeAd->activeLocally());
  EXPECT_TRUE(sent("reportAdclose", "ad-1"));
}

TEST_F(CardViewTest, ClickSwitchesOffMeanTheBackgroundAndTextsDoNothing) {
  card->showNativeAD(ad(105, {}));
  card->clickNativeCloseBg();
  card->clickNativeTextGroup();
  // The negative check has to come before the second half, because the host's record keeps growing
  // and is not cleared between the two advertisements.
  EXPECT_FALSE(sentMethod("reportAdClick"));
  game::JCLNaviteAdData data = ad(105, {});
  data.config.isTextBtn = true;
  card->showNativeAD(data);
  card->clickNativeTextGroup();
  EXPECT_TRUE(sent("reportAdClick", "ad-1"));
}

// No advertisement was ever shown, so the id is empty. Clicks and downloads are dropped in that
// state, while a close is still sent, with an empty id.
TEST_F(CardViewTest, WithoutAnAdvertisementClicksAreNotReportedButACloseIs) {
  card->clickNativeBtn();
  card->onNativeDownload();
  EXPECT_FALSE(sentMethod("reportAdClick"));
  EXPECT_FALSE(sentMethod("startDownload"));
  card->onNativeClose();
  EXPECT_TRUE(sent("reportAdclose", ""));
}

TEST_F(CardViewTest, TheDownloadButtonAndTheVideo) {
  // The test does not wait for the still picture: the download button and the player have to work
  // while it may be on its way.
  card->showNativeAD(ad(6, {picture("video_still")}));
  card->onNativeDownload();
  EXPECT_TRUE(sent("startDownload", "ad-1"));
  card->Func();
  EXPECT_TRUE(card->Advideo->gameObject().getComponent<engine::VideoPlayer>()->isPlaying());
}

TEST_F(CardViewTest, AHostHideClosesWithoutAReportAndTheIdSurvives) {
  card->showNativeAD(ad(105, {}));
  // Unlike onNativeClose, this path sends nothing to the host. The texts are cleared, but the id
  // is kept, so code must not take a filled id as a sign that the card is visible.
  receiver->hideNavite();
  EXPECT_FALSE(card->NativeAd->activeLocally());
  EXPECT_FALSE(sentMethod("reportAdclose"));
  EXPECT_EQ(card->AdTitle->text(), "");
  EXPECT_EQ(card->adId, "ad-1");
}

// Nothing is shown here; the scaler already has these values after the fixture's SetUp.
TEST_F(CardViewTest, TheCardsCanvasFollowsTheScreensShape) {
  EXPECT_FLOAT_EQ(cardScaler->matchWidthOrHeight(), 1.0f) << "the default screen is landscape";
  EXPECT_EQ(cardScaler->referenceResolution(), glm::vec2(1024, 576));
}

TEST_F(CardViewTest, TheReceiverDrawsTheHostsJson) {
  // The JSON has no config, source or picture list, so the receiver has to accept absent keys, and
  // type 105 needs no picture to be drawn.
  receiver->callNaviteData(R"({"code":200,"adList":[{"adId":"j-1","title":"T","creativeType":105}]})");
  EXPECT_TRUE(card->NativeAd->activeLocally());
  EXPECT_TRUE(sent("reportAdShow", "j-1"));
}

// --- the icon view ----------------------------------------------------------------------------

struct PlacementCase {
  const char* name;
  const char* horizontal;
  const char* vertical;
  // Become horizontal_num and vertical_num: distances from the named edge, or plain signed offsets
  // when the axis is centred.
  int dx, dy;
  glm::vec2 anchor;
  glm::vec2 position;
};

class IconPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(IconPlacementTest, PlacesAndClampsA200By100ElementOn1920By1080) {
  game::JCLIconAd icon;
  icon.horizontal = GetParam().horizontal;
  icon.vertical = GetParam().vertical;
  icon.horizontal_num = GetParam().dx;
  icon.vertical_num = GetParam().dy;
  // A free function of element size, settings and screen size, so the arithmetic is tested without
  // building a view.
  const game::IconPlacement p = game::iconPlacement({200, 100}, icon, {1920, 1080});
  EXPECT_EQ(p.anchor, GetParam().anchor);
  EXPECT_EQ(p.position, GetParam().position);
}

// From an edge, half the element is added and the sign points inwards: right 20 gives -(20 + 100)
// = -120 and top 30 gives -(30 + 50) = -80. An unknown word, including one in the wrong case,
// means centred with the offset unchanged. Results are limited to the screen less half the
// element, 1920 - 100 = 1820 and 1080 - 50 = 1030, so left 5000 ends at 1820.
const PlacementCase kPlacements[] = {
    {"RightTop", "right", "top", 20, 30, {1, 1}, {-120, -80}},
    {"LeftBottom", "left", "bottom", 20, 30, {0, 0}, {120, 80}},
    {"Centre", "middle", "", 15, -25, {0.5f, 0.5f}, {15, -25}},
    {"CaseMatters", "Right", "TOP", 20, 30, {0.5f, 0.5f}, {20, 30}},
    {"LargeLeftClamped", "left", "top", 5000, 0, {0, 1}, {1820, -50}},
    {"LargeNegativeCentreClamped", "centre", "centre", -5000, -5000, {0.5f, 0.5f}, {-1820, -1030}},
    {"LargeBottomClamped", "right", "bottom", 0, 4000, {1, 0}, {-100, 1030}},
};

INSTANTIATE_TEST_SUITE_P(Placements, IconPlacementTest, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

class IconViewTest : public channel_test::NativeAdFixture {
 protected:
  // Type 1 selects the small card and type 2 the mini icon. The place matches the RightTop case
  // above, and an empty iconUrl leaves the mini icon to fall back on the picture list.
  game::JCLNaviteAdData iconAd(int type, int creativeType, std::vector<std::string> urls, std::string iconUrl = "") {
    game::JCLNaviteAdData data = ad(creativeType, std::move(urls), "icon-1");
    data.adList[0].icon = std::move(iconUrl);
    data.icon.type = type;
    data.icon.horizontal = "right";
    data.icon.vertical = "top";
    data.icon.horizontal_num = 20;
    data.icon.vertical_num = 30;
    return data;
  }
};

TEST_F(IconViewTest, TheCardLayoutIsPlacedShownAndReportedWithTheIconCommands) {
  // Set before the view is shown, because the placement is worked out from the screen size during
  // showNativeAD.
  world.app().setScreenSize({1920, 1080});
  icon->showNativeAD(iconAd(1, 2, {picture("poster_noodles")}));
  EXPECT_TRUE(icon->Icon_NativeGroup->activeLocally());
  EXPECT_TRUE(icon->Icon_NativeAd->gameObject().activeLocally());
  EXPECT_FALSE(icon->Icon_miniAD->gameObject().activeLocally());
  EXPECT_EQ(icon->Icon_NativeAd->anchorMin(), glm::vec2(1, 1));
  EXPECT_EQ(icon->Icon_NativeAd->anchoredPosition(), glm::vec2(-120, -80));
  EXPECT_EQ(icon->Icon_AdCloseBtn->sizeOffset(), glm::vec2(70, 50));
  EXPECT_TRUE(sent("icon_reportAdShow", "icon-1"));
  ASSERT_TRUE(downloadsEnd());
  EXPECT_TRUE(hasPicture(icon->Icon_AdImage.get()));
  icon->clickNativeBtn();
  icon->onNativeDownload();
  // Closing comes last, so the click and the download are made while the advertisement is still on
  // screen.
  icon->onNativeClose();
  EXPECT_TRUE(sent("icon_reportAdClick", "icon-1"));
  EXPECT_TRUE(sent("icon_startDownload", "icon-1"));
  EXPECT_TRUE(sent("icon_reportAdclose", "icon-1"));
  EXPECT_FALSE(icon->Icon_NativeGroup->activeLocally());
  EXPECT_FALSE(sentMethod("reportAdShow")) << "the card view's commands are not the icon's";
}

TEST_F(IconViewTest, MiniWithAnEmptyIconTakesTheFirstPictureOfTheList) {
  // Type 105 has no picture in the card layouts, yet the mini icon downloads one, so it does not
  // follow the creative type. The size of 128 by 128 identifies app_icon; poster_street would be
  // 640 by 360.
  icon->showNativeAD(iconAd(2, 105, {picture("app_icon"), picture("poster_street")}));
  EXPECT_TRUE(icon->Icon_miniAD->gameObject().activeLocally());
  EXPECT_FALSE(icon->Icon_NativeAd->gameObject().activeLocally());
  EXPECT_EQ(icon->Icon_miniAdCloseBtn->sizeOffset(), glm::vec2(70, 50));
  ASSERT_TRUE(downloadsEnd());
  ASSERT_TRUE(hasPicture(icon->Icon_miniAdImage.get()));
  EXPECT_EQ(pictureSize(icon->Icon_miniAdImage.get()), glm::vec2(128, 128));
  EXPECT_TRUE(sent("icon_reportAdShow", "icon-1"));
}

TEST_F(IconViewTest, MiniPrefersTheItemsIcon) {
  icon->showNativeAD(iconAd(2, 105, {picture("app_icon")}, picture("small_drink")));
  ASSERT_TRUE(downloadsEnd());
  ASSERT_TRUE(hasPicture(icon->Icon_miniAdImage.get()));
  // 240 by 180 is small_drink; app_icon from the list would have given 128 by 128.
  EXPECT_EQ(pictureSize(icon->Icon_miniAdImage.get()), glm::vec2(240, 180));
}

TEST_F(IconViewTest, TheSmallCardShowsOnlyTheFirstOfThreePictures) {
  // Both addresses are valid and both images exist, so the empty second image is the view's choice
  // and not a failed download.
  icon->showNativeAD(iconAd(1, 8, {picture("tile_1"), picture("tile_2")}));
  ASSERT_TRUE(downloadsEnd());
  EXPECT_TRUE(hasPicture(icon->Icon_AdThreeImages[0].get()));
  EXPECT_FALSE(hasPicture(icon->Icon_AdThreeImages[1].get()));
}

TEST_F(IconViewTest, TheCardStopsForAMissingPictureAndTheHostHideReportsNothing) {
  icon->showNativeAD(iconAd(1, 2, {}));
  EXPECT_FALSE(icon->Icon_NativeGroup->activeLocally());
  EXPECT_FALSE(sentMethod("icon_reportAdShow"));
  // The same view is used again after a stop, which shows that a stopped advertisement does not
  // block the next one.
  icon->showNativeAD(iconAd(1, 105, {}));
  ASSERT_TRUE(icon->Icon_NativeGroup->activeLocally());
  receiver->hideIconNavite();
  EXPECT_FALSE(icon->Icon_NativeGroup->activeLocally());
  EXPECT_FALSE(sentMethod("icon_reportAdclose"));
  // Makes the group visible again without new data, since the host's hide only switched it off.
  icon->setIconShow(true);
  EXPECT_TRUE(icon->Icon_NativeGroup->activeLocally());
}

TEST_F(IconViewTest, ALargeOffsetIsClampedToTheScreen) {
  world.app().setScreenSize({1280, 720});
  game::JCLNaviteAdData data = iconAd(1, 105, {});
  data.icon.horizontal = "left";
  data.icon.horizontal_num = 100000;
  icon->showNativeAD(data);
  // The left offset of 100000 plus half the card's width is cut to the screen width less that
  // half, 1280 - 100 = 1180, which keeps the card's far edge on the screen.
  EXPECT_EQ(icon->Icon_NativeAd->anchoredPosition().x, 1280 - 100);
}

}  // namespace
