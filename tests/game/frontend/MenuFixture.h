/*
 * Creates the objects the front-end tests act on and keeps plain pointers to them, so a test can
 * call a script and read the result from the scene. The constructor swaps in the counting
 * preference store before any menu exists, so the menu's first writes are counted too. buildMenu()
 * creates the menu, and buildSelection() then adds the day selection around it. The second
 * dereferences pointers set by the first, so the order is fixed.
 */
#pragma once
// A small main-menu scene for the front end's tests: the menu's button group, the day-selection
// panel with its strip of ten pictures and their lock overlays, the dialogs with their clips, the
// menu character's animator, the cash labels, and a preference store that counts its writes.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/LevelSelectionScript.h"
#include "game/frontend/LoadingScript.h"
#include "game/frontend/MainMenuScript.h"
#include "kit/tween/installTween.h"
#include "tests/game/core/GameplayFixture.h"

namespace menutest {

// Counts every write, so a test can see that a start wrote nothing.
class CountingPreferences : public engine::MemoryPreferenceStore {
 public:
  // Counts the call and then lets the base class store the value, so writing an unchanged value
  // counts as well. Only integer writes are counted.
  void setInt(std::string_view key, int value) override {
    ++writes;
    MemoryPreferenceStore::setInt(key, value);
  }
  int writes = 0;
};

class MenuFixture : public daytest::GameplayFixture {
 protected:
  MenuFixture() {
    kit::installTween(world);
    auto owned = std::make_unique<CountingPreferences>();
    // The pointer has to be taken before the move, which leaves owned empty. From then on the
    // world owns the store and this pointer only borrows it.
    store = owned.get();
    world.setPrefs(std::move(owned));
  }

  // An object whose Animation holds one clip of that name (length in seconds).
  engine::Animation& animated(engine::GameObject& o, const std::string& clip, float length) {
    auto& a = o.addComponent<engine::Animation>();
    // With the automatic start off, a clip found playing in a test was started by the code under
    // test.
    a.playOnStart = false;
    a.addClip(std::make_shared<engine::AnimationClip>(clip, length, engine::WrapMode::Once));
    return a;
  }
  // A group whose first child carries the clip.
  engine::GameObject& groupWithClip(const std::string& name, const std::string& clip, float length, bool active,
                                    engine::Animation*& animation) {
    // The menu looks for this kind of panel's Animation on its first child, so the clip goes on
    // the child and not on the group. The group is the return value, and the child's Animation
    // comes back through the reference to the caller's pointer.
    auto& group = object(name, active);
    auto& child = world.createObject(name + "Child", &group);
    animation = &animated(child, clip, length);
    return group;
  }

  // Builds the menu; `created` runs its creation (InitialValues) at once.
  void buildMenu() {
    auto& character = object("MenuCharacter");
    characterAnimator = &character.addComponent<engine::Animator>();
    // Starts as false, so a true value read later was set by a script.
    characterAnimator->parameters.push_back({"stand", false});
    mainMenuUi = &groupWithClip("mainMenu_UI", "MM_Button_appearance", 1.0f, true, buttonsClip);
    levelSelectionUi = &groupWithClip("LevelSelection_UI", "LevelSelection_Appearance", 0.5f, false, panelClip);
    exitDialog = &object("exit_Dialog", false);
    // Unlike the two groups above, the exit dialog carries its clip itself.
    exitClip = &animated(*exitDialog, "ExitDialog_Appearance", 0.3f);
    background = &object("MM_Background");
    dialogAudio = &object("DialogAudio").addComponent<engine::AudioSource>();
    dialogAudio->playOnCreate = false;
    dialogAudio->clip = engine::AudioClip::silence("dialog", 0.1f);
    cashLabel = &text("cash_text");
    cashLabel1 = &text("cash_text1");

    auto& menuObject = world.createObject("MainMenu");
    // The batch holds back the component's creation until endBatch(), when its references are
    // filled in. Creation writes the cash to both labels, so without the batch it would run while
    // they were still unset.
    world.beginBatch();
    menu = &menuObject.addComponent<game::MainMenuScript>();
    menu->mainMenu_UI = *mainMenuUi;
    menu->LevelSelection_UI = *levelSelectionUi;
    menu->exit_Dialog = *exitDialog;
    menu->dialog_audio = *dialogAudio;
    menu->MM_Background = *background;
    menu->player_Animation = *characterAnimator;
    menu->cash_text = *cashLabel;
    menu->cash_text1 = *cashLabel1;
    world.endBatch();
  }

  void buildSelection() {
    // Starts hidden, because showing the panel is what sets its message routine going.
    auto& loadingObject = object("LoadingPanel", false);
    loading = &loadingObject.addComponent<game::LoadingScript>();
    loading->loadingText = &text("LoadingMessage");
    loading->Percentage_Text = &text("LoadingPercentage");
    loading->progressBar = &object("LoadingBar").addComponent<engine::Image>();
    lockDialog = &object("lockDialog");
    lockClip = &animated(*lockDialog, "Locked Dialog Appearance", 0.3f);
    strip = &object("Strip");
    hover = &object("Hover");
    prev = &object("Previous");
    prev->addComponent<engine::Image>();
    next = &object("Next");
    next->addComponent<engine::Image>();
    selectionCash = &text("currentCash_text");

    auto& selectionObject = world.createObject("LevelSelection");
    // As with the menu, the batch keeps the component from being created before its references and
    // both lists are complete.
    world.beginBatch();
    selection = &selectionObject.addComponent<game::LevelSelectionScript>();
    selection->mainMenuScript = *menu;
    selection->_loadingScript = *loading;
    selection->loading_UI = loadingObject;
    selection->mainMenu_UI = *mainMenuUi;
    selection->levelSelection_UI = *levelSelectionUi;
    selection->lockDialog = *lockDialog;
    // Days count from 1 but the lists count from 0, so day d sits at index d - 1: day 4 is
    // pictures[3] and locks[3]. The fixture's lists and the script's are filled in the same order
    // and must stay in step.
    for (int d = 1; d <= 10; ++d) {
      auto& picture = world.createObject(std::to_string(d), strip);
      auto& lock = world.createObject("Lock" + std::to_string(d), &picture);
      // Gives each lock a height of its own, from 5 for day 1 to 50 for day 10. Together with a
      // scale other than 1, this lets a test notice when a lock has been moved or resized.
      lock.transform().setLocalPosition({0.0f, 5.0f * d, 0.0f});
      lock.transform().setLocalScale({0.9f, 0.9f, 1.0f});
      pictures.push_back(&picture);
      locks.push_back(&lock);
      selection->LevelImages_Objects.push_back(picture);
      selection->locked_Images.push_back(lock);
    }
    selection->levelImage_Child = *strip;
    selection->hover_Image = hover->transform();
    selection->prevLevel_Button = *prev;
    selection->nextLevel_Button = *next;
    selection->dialog_audio = *dialogAudio;
    selection->player_Animator = *characterAnimator;
    selection->currentCash_text = *selectionCash;
    world.endBatch();
  }

  // The position of the first log line holding `text`, or the number of lines when none does.
  std::size_t lineIndex(const std::string& text) const {
    // Matches any part of a line and stops at the first hit, so a short text may find an earlier
    // line than intended.
    const auto& lines = log->lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].text.find(text) != std::string::npos) return i;
    return lines.size();
  }

  // Dereferences the Image without a check, so it suits only objects that carry one, such as prev
  // and next.
  engine::Color tintOf(engine::GameObject* o) { return o->getComponent<engine::Image>()->color(); }
  float stripX() const { return strip->transform().localPosition().x; }
  // Looks at each lock's own active flag. The result runs from 0 to 10, and it is 0 as long as
  // buildSelection() has not filled the list.
  int locksShown() const {
    int n = 0;
    for (auto* l : locks) n += l->activeLocally() ? 1 : 0;
    return n;
  }

  // Set by the constructor and owned by the world. The pointers that follow, down to menu, stay
  // null until buildMenu() has run, unless a derived fixture sets them itself.
  CountingPreferences* store = nullptr;
  engine::Animator* characterAnimator = nullptr;
  engine::GameObject* mainMenuUi = nullptr;
  engine::GameObject* levelSelectionUi = nullptr;
  engine::GameObject* exitDialog = nullptr;
  engine::GameObject* background = nullptr;
  engine::Animation* buttonsClip = nullptr;
  engine::Animation* panelClip = nullptr;
  engine::Animation* exitClip = nullptr;
  engine::AudioSource* dialogAudio = nullptr;
  engine::Text* cashLabel = nullptr;
  engine::Text* cashLabel1 = nullptr;
  game::MainMenuScript* menu = nullptr;

  // From here on the pointers are null and the lists empty until buildSelection() has run, so
  // tests that build only the menu must leave them alone.
  game::LoadingScript* loading = nullptr;
  engine::GameObject* lockDialog = nullptr;
  engine::Animation* lockClip = nullptr;
  engine::GameObject* strip = nullptr;
  engine::GameObject* hover = nullptr;
  engine::GameObject* prev = nullptr;
  engine::GameObject* next = nullptr;
  engine::Text* selectionCash = nullptr;
  std::vector<engine::GameObject*> pictures;
  std::vector<engine::GameObject*> locks;
  game::LevelSelectionScript* selection = nullptr;
};

}  // namespace menutest
