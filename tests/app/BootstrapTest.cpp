// installGame wires every module of every layer: each module's install function finds the
// system installGame added (a second call adds none), and each module's components are known by
// their scene names.
#include <gtest/gtest.h>

#include <memory>

#include "app/Bootstrap.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/installAnimation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/installAudio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/net/NetSystem.h"
#include "engine/net/installNet.h"
#include "engine/package/PackageCache.h"
#include "engine/package/installPackages.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/installPhysics.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/installScenes.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/installUi.h"
#include "kit/ads/installAds.h"
#include "kit/host/installHost.h"
#include "kit/joystick/KeyboardAxes.h"
#include "kit/joystick/installJoystick.h"
#include "kit/tween/TweenSystem.h"
#include "kit/tween/installTween.h"

namespace {

// Looks the system up before calling the install function; the other way round, that call could
// add a missing system and hide the gap. S has to be named by the caller, while Install is deduced
// from the function or lambda passed in.
template <class S, class Install>
void expectInstalledOnce(engine::World& world, Install install, const char* what) {
  S* installed = world.system<S>();
  // A failed ASSERT returns from this helper only, so the caller goes on to check the remaining
  // modules.
  ASSERT_NE(installed, nullptr) << what << " was not installed by installGame";
  // Comparing addresses shows that the install function returned the very system found above, not
  // an equal second one.
  EXPECT_EQ(&install(world), installed) << what << " made a second system";
}

// Each call pairs a system type with its own install function, and the last argument names the
// module in a failure message.
TEST(Bootstrap, InstallGameAddsEveryModulesSystemOnce) {
  std::unique_ptr<engine::World> world = app::makeGameWorld(CITYDAYS_ASSET_DIR);
  expectInstalledOnce<engine::SceneManager>(*world, engine::installScenes, "installScenes");
  expectInstalledOnce<engine::AnimationSystem>(*world, engine::installAnimation, "installAnimation");
  expectInstalledOnce<engine::AudioSystem>(*world, engine::installAudio, "installAudio");
  expectInstalledOnce<engine::NetSystem>(*world, engine::installNet, "installNet");
  expectInstalledOnce<engine::PackageCache>(*world, engine::installPackages, "installPackages");
  expectInstalledOnce<engine::UiSystem>(*world, engine::installUi, "installUi");
  expectInstalledOnce<engine::PhysicsWorld>(*world, engine::installPhysics, "installPhysics");
  expectInstalledOnce<kit::TweenSystem>(*world, kit::installTween, "installTween");
  expectInstalledOnce<kit::KeyboardAxes>(*world, kit::installJoystick, "installJoystick");
  // The lambda calls installAds with the world alone. Its written return type matters: without it
  // the lambda would return by value, and the helper could not take the address of the result.
  expectInstalledOnce<kit::RewardedVideoAds>(
      *world, [](engine::World& w) -> kit::RewardedVideoAds& { return kit::installAds(w); }, "installAds");
  expectInstalledOnce<kit::HostSystem>(
      *world, [](engine::World& w) -> kit::HostSystem& { return kit::installHost(w); }, "installHost");
}

// Components are looked up by string, so a changed registration name still compiles and shows up
// here as a null result. EXPECT lets one run report every missing name.
TEST(Bootstrap, InstallGameRegistersEveryModulesComponents) {
  std::unique_ptr<engine::World> world = app::makeGameWorld(CITYDAYS_ASSET_DIR);
  // One component of each module that has any.
  for (const char* name : {"Transform", "ShapeRenderer", "Animation", "AudioSource", "Image", "BoxCollider",
                           "ThirdPersonController", "PathFollower", "VirtualJoystick", "GameManager"})
    EXPECT_NE(world->registry().find(name), nullptr) << name << " is not registered";
}

}  // namespace
