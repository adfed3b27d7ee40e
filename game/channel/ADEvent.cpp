#include "game/channel/ADEvent.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/channel/Channel.h"
#include "game/channel/ClientIde.h"
#include "game/channel/ClientIdeSystem.h"
#include "engine/ui/TextCatalog.h"

namespace game {

namespace {
constexpr const char* kMailLine = "channel.mail_line";
}  // namespace

void ADEvent::describe(engine::Describer& d) {
  d.field("Email", Email, engine::kRequired);
  d.field("MoreGame", MoreGame, engine::kRequired);
  d.field("YsclBtn", YsclBtn, engine::kRequired);
  d.field("LogoutBtn", LogoutBtn, engine::kRequired);
  d.field("CountNum", CountNum);
  d.op("More", &ADEvent::More);
  d.op("yinsi", &ADEvent::yinsi);
  d.op("Quit", &ADEvent::Quit);
  d.op("Logout", &ADEvent::Logout);
}

void ADEvent::upGrop() {
  // The receiver outlives this panel's scene; an answer after the panel is gone is dropped.
  engine::Ref<ADEvent> self(this);
  ClientIdeSystem::Control(world(), ClientIde::ChannelInfo, [self](const ChannelObj& info) {
    if (ADEvent* panel = self.get()) panel->applyChannel(info);
  });
}

void ADEvent::applyChannel(const ChannelObj& info) {
  YsclBtn->setActive(info.ysclBtn);
  MoreGame->setActive(info.moreGames);
  LogoutBtn->setActive(info.showLogout);
  Email->setActive(info.showMail);
  // The line's text may sit on the object itself or on a child label.
  engine::Text* label = Email->getComponent<engine::Text>();
  if (!label) label = Email->getComponentInChildren<engine::Text>(true);
  if (label) label->setKey(kMailLine, {info.mail});
  else world().log().error("ADEvent: the mail line \"" + Email->name() + "\" has no UI text");
}

void ADEvent::More() { ClientIdeSystem::Control(world(), ClientIde::MoreExciting); }

void ADEvent::yinsi() { ClientIdeSystem::Control(world(), ClientIde::Yscl); }

void ADEvent::Quit() { ClientIdeSystem::Control(world(), ClientIde::Quit); }

void ADEvent::Logout() {
  ClientIdeSystem::Control(world(), ClientIde::Toast, engine::localized(world(), "channel.logout_notice"));
  // The notice says the data is cleared, so it is, before the game quits.
  world().prefs().deleteAll();
  world().prefs().save();
  StartCount = true;
  timer = 0.0f;
}

void ADEvent::update() {
  if (!StartCount) return;
  timer += world().time().deltaTime();
  if (timer >= static_cast<float>(CountNum)) {
    world().log().info("123");
    StartCount = false;
    world().app().quit();
    timer = 0.0f;
  }
}

}  // namespace game
