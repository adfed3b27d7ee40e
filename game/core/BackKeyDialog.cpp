/*
 * Routes the back key to the close button of one open dialog, chosen first by whether its button
 * can be reached and then by the frame in which the dialog was last enabled.
 */
#include "game/core/BackKeyDialog.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace game {

void BackKeyDialog::describe(engine::Describer& d) { d.field("closeButton", closeButton, engine::kRequired); }

void BackKeyDialog::onEnable() { shownAt_ = world().time().frameCount(); }

bool BackKeyDialog::reachable() {
  engine::Button* button = closeButton.get();
  if (!button || !button->gameObject().activeInTree() || !button->interactable()) return false;
  auto* ui = world().system<engine::UiSystem>();
  // With no UI system there is nothing to ask about covering, so an active, interactable button is
  // enough.
  if (!ui) return true;
  // A dialog opened over this one covers its button: the back key is that dialog's.
  engine::Selectable* reached = ui->selectableAt(engine::screenRectOf(button->gameObject()).center());
  return reached == button;
}

bool BackKeyDialog::pressTopmost(engine::World& world) {
  BackKeyDialog* top = nullptr;
  // The >= lets the later dialog in the list win a tie: with frames 40, 52 and 52 the third is
  // pressed.
  for (BackKeyDialog* d : world.findObjectsOfType<BackKeyDialog>())
    if (d->enabledInTree() && d->reachable() && (!top || d->shownAt_ >= top->shownAt_)) top = d;
  if (!top) return false;
  top->closeButton->click();
  return true;
}

}  // namespace game
