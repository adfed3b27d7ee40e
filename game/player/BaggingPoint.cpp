/*
 * Turns the spot from an offer into an occupied seat in one call: the player is moved and locked
 * through the GameManager registry, the spot's own marker goes and its props come on. A routine
 * then brings in the passers-by after a second. Nothing here undoes the seating.
 */
#include "game/player/BaggingPoint.h"

#include "engine/anim/Animator.h"
#include "engine/core/Describe.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ShapeRenderer.h"
#include "game/registry/GameManager.h"
#include "game/player/TpsPlayerController.h"
#include "kit/controller/ThirdPersonCamera.h"
#include "kit/controller/ThirdPersonController.h"

namespace game {

void BaggingPoint::describe(engine::Describer& d) {
  d.field("sitPosition", sitPosition, engine::kRequired);
  d.field("_mainboxCollider", _mainboxCollider, engine::kRequired);
  d.field("_baggingPoint_Collider", _baggingPoint_Collider, engine::kRequired);
  d.field("_baggingPoint_MeshRender", _baggingPoint_MeshRender, engine::kRequired);
  d.field("cloth", cloth, engine::kRequired);
  d.field("civilianTrigger", civilianTrigger, engine::kRequired);
  d.field("civilians", civilians, engine::kRequired);
  d.op("SitOnSeat", &BaggingPoint::SitOnSeat);
}

void BaggingPoint::SitOnSeat() {
  _mainboxCollider->isTrigger = true;
  // Without a registry only the player's part is skipped; the spot itself still opens.
  if (GameManager* registry = GameManager::instance(world(), "BaggingPoint.SitOnSeat")) {
    registry->arrow_UI->setActive(false);
    engine::Transform& body = registry->_tpsPlayerContoller->transform();
    // Position and rotation both come from the seat's transform, so where the player sits and
    // faces is set in the scene.
    body.setPosition(sitPosition->position());
    body.setRotation(sitPosition->rotation());
    // Hiding the on-screen controls leaves the keyboard; a seated character stays put.
    if (auto* motor = body.gameObject().getComponent<kit::ThirdPersonController>()) motor->lockMovement = true;
    registry->_vTPSAnimator->setBool("SitOn", true);
    registry->_vTPCamera->lockCamera = true;
    registry->player_UI->setActive(false);
  }
  _baggingPoint_Collider->setEnabled(false);
  _baggingPoint_MeshRender->setEnabled(false);
  cloth->setActive(true);
  civilianTrigger->setActive(true);
  startRoutine(UnLockCamera());
}

// Despite its name this leaves the camera locked; it only switches the civilians on, one second
// after sitting down.
engine::Routine BaggingPoint::UnLockCamera() {
  co_await engine::seconds(1.0f);
  // A passer-by may be gone by now (a reload in that second).
  for (const auto& civilian : civilians)
    if (civilian) civilian->setActive(true);
}

}  // namespace game
