// The shipped GamePlay scene, played by the autoplay driver: after every frame, where the UI
// laid out only the canvases that something changed, every element is where a full layout of
// every canvas would put it. A coin day and an item day, in landscape and in portrait, with the
// phone turned twenty seconds into the day.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/Bootstrap.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameConstants.h"

namespace {

// One element's placement at one moment. The pointer is kept to name the element in a failure, so
// a snapshot must not outlive the world it came from.
struct Resolved {
  engine::RectTransform* element;
  glm::vec3 local;
  glm::vec2 anchoredPosition;
  engine::Rect rect;
};

std::vector<Resolved> resolved(engine::World& world) {
  std::vector<Resolved> out;
  for (engine::RectTransform* rt : world.findObjectsOfType<engine::RectTransform>(true))
    out.push_back({rt, rt->transform().localPosition(), rt->anchoredPosition(), rt->rect()});
  return out;
}

// The first element a full layout moves, or an empty string.
std::string firstMissed(const std::vector<Resolved>& before, const std::vector<Resolved>& after) {
  // Elements are paired by index, so both snapshots must list them in the same order; a differing
  // count is reported before any pairing is tried.
  if (before.size() != after.size()) return "the number of elements changed";
  // Differences up to 0.001 count as rounding, not as movement.
  auto far = [](float a, float b) { return std::abs(a - b) > 1e-3f; };
  for (std::size_t i = 0; i < before.size(); ++i) {
    const Resolved& b = before[i];
    const Resolved& a = after[i];
    if (far(b.local.x, a.local.x) || far(b.local.y, a.local.y) || far(b.anchoredPosition.x, a.anchoredPosition.x) ||
        far(b.anchoredPosition.y, a.anchoredPosition.y) || far(b.rect.width, a.rect.width) ||
        far(b.rect.height, a.rect.height) || far(b.rect.x, a.rect.x) || far(b.rect.y, a.rect.y))
      return b.element->gameObject().name();
  }
  return {};
}

struct DayOnScreen {
  int day;
  glm::ivec2 screen;
};

// GoogleTest finds this through the parameter's namespace and prints "day 1 at 1280x720" instead
// of raw bytes.
void PrintTo(const DayOnScreen& p, std::ostream* out) {
  *out << "day " << p.day << " at " << p.screen.x << "x" << p.screen.y;
}

class DayLayout : public ::testing::TestWithParam<DayOnScreen> {};

TEST_P(DayLayout, EveryFrameShowsWhatAFullLayoutWould) {
  const DayOnScreen p = GetParam();
  auto world = app::makeGameWorld(CITYDAYS_ASSET_DIR);
  world->app().setScreenSize(p.screen);
  // Set before the scene loads, so that code reading the day during loading sees this case's
  // value.
  game::GameConstants::levelNo = p.day;
  ASSERT_TRUE(world->system<engine::SceneManager>()->loadSceneNow("GamePlay"));
  engine::UiSystem* ui = world->system<engine::UiSystem>();
  app::Autoplay driver(p.day);
  // An upper limit that ends a stuck run: a budget of 100 seconds gives 105 * 60 = 6300 frames.
  const int frames = static_cast<int>((driver.timeBudget() + 5.0) * 60.0);
  int frame = 0;
  for (; frame < frames; ++frame) {
    driver.beforeFrame(*world);
    if (driver.finished()) break;
    // Frame 1200 is twenty seconds in at 60 frames a second. The swap turns 1280x720 into 720x1280
    // before the step, so that same frame is checked at the new size.
    if (frame == 20 * 60) world->app().setScreenSize({p.screen.y, p.screen.x});
    world->step(1.0f / 60.0f);
    // This must be taken between step() and layout(): it holds what the frame itself produced, and
    // the full layout then overwrites those positions. If nothing was missed, the second snapshot
    // matches.
    const std::vector<Resolved> before = resolved(*world);
    ui->layout();
    const std::string missed = firstMissed(before, resolved(*world));
    ASSERT_TRUE(missed.empty()) << "frame " << frame << ": a full layout moved '" << missed << "'";
  }
  // The loop also ends when the frames run out, so finishing is checked separately from the exit
  // code.
  EXPECT_TRUE(driver.finished()) << "after " << frame << " frames";
  EXPECT_EQ(driver.exitCode(), 0) << driver.message();
}

INSTANTIATE_TEST_SUITE_P(CoinAndItemDays, DayLayout,
                         ::testing::Values(DayOnScreen{1, {1280, 720}}, DayOnScreen{2, {1280, 720}},
                                           DayOnScreen{1, {1080, 1920}}, DayOnScreen{2, {1080, 1920}}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, hence forms like "Day1At1280x720".
                           return "Day" + std::to_string(info.param.day) + "At" + std::to_string(info.param.screen.x) +
                                  "x" + std::to_string(info.param.screen.y);
                         });

}  // namespace
