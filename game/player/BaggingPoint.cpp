#include "game/player/BaggingPoint.h"

#include "engine/anim/Animator.h"
#include "engine/core/Describe.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/SceneRefs.h"
#include "game/player/TpsPlayerController.h"
#include "kit/controller/ThirdPersonCamera.h"
#include "kit/controller/ThirdPersonController.h"

namespace game {

void BaggingPoint::describe(engine::Describer& d) {
  d.field("sitPosition", sitPosition);
  d.field("_mainboxCollider", _mainboxCollider);
  d.field("_baggingPoint_Collider", _baggingPoint_Collider);
  d.field("_baggingPoint_MeshRender", _baggingPoint_MeshRender);
  d.field("cloth", cloth);
  d.field("civilianTrigger", civilianTrigger);
  d.field("civilians", civilians);
  d.op("SitOnSeat", &BaggingPoint::SitOnSeat);
}

void BaggingPoint::SitOnSeat() {
  engine::Log& log = world().log();
  if (auto* box = need(_mainboxCollider, log, "BaggingPoint._mainboxCollider")) box->isTrigger = true;
  GameManager* registry = GameManager::instance(world(), "BaggingPoint.SitOnSeat");
  if (registry) setShown(registry->arrow_UI, false, log, "GameManager.arrow_UI");
  if (registry)
    if (auto* player = need(registry->_tpsPlayerContoller, log, "GameManager._tpsPlayerContoller")) {
      engine::Transform& body = player->transform();
      if (auto* seat = need(sitPosition, log, "BaggingPoint.sitPosition")) {
        body.setPosition(seat->position());
        body.setRotation(seat->rotation());
      }
      // Hiding the on-screen controls leaves the keyboard; a seated character stays put.
      if (auto* motor = player->gameObject().getComponent<kit::ThirdPersonController>()) motor->lockMovement = true;
    }
  if (registry) {
    if (auto* animator = need(registry->_vTPSAnimator, log, "GameManager._vTPSAnimator"))
      animator->setBool("SitOn", true);
    if (auto* camera = need(registry->_vTPCamera, log, "GameManager._vTPCamera")) camera->lockCamera = true;
    setShown(registry->player_UI, false, log, "GameManager.player_UI");
  }
  if (auto* entry = need(_baggingPoint_Collider, log, "BaggingPoint._baggingPoint_Collider")) entry->setEnabled(false);
  if (auto* marker = need(_baggingPoint_MeshRender, log, "BaggingPoint._baggingPoint_MeshRender"))
    marker->setEnabled(false);
  setShown(cloth, true, log, "BaggingPoint.cloth");
  setShown(civilianTrigger, true, log, "BaggingPoint.civilianTrigger");
  startRoutine(UnLockCamera());
}

engine::Routine BaggingPoint::UnLockCamera() {
  co_await engine::seconds(1.0f);
  for (std::size_t i = 0; i < civilians.size(); ++i)
    setShown(civilians[i], true, world().log(), "BaggingPoint.civilians[" + std::to_string(i) + "]");
}

}  // namespace game
