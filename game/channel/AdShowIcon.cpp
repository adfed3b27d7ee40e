/*
 * Sets its object's active state once at start from the shared receiver's showAdIcon flag;
 * ChengeShow can also be bound by name to switch it later.
 */
#include "game/channel/AdShowIcon.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/channel/ClientIdeMessage.h"

namespace game {

void AdShowIcon::describe(engine::Describer& d) { d.op("ChengeShow", &AdShowIcon::ChengeShow); }

void AdShowIcon::start() {
  ClientIdeMessage* receiver = ClientIdeMessage::Instance.get();
  if (!receiver) world().log().error("AdShowIcon on \"" + gameObject().name() + "\": there is no ClientIdeMessage");
  // Without a receiver the test stops at the null pointer and the object is hidden.
  ChengeShow(receiver && receiver->showAdIcon);
}

void AdShowIcon::ChengeShow(bool show) { gameObject().setActive(show); }

}  // namespace game
