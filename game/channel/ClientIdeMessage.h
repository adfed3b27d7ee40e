#pragma once
// The callback receiver: the host's replies arrive here as named messages with one string, on the
// main thread, and are turned into calls of the callbacks ClientIdeSystem stored. It also keeps
// the last channel configuration the host sent and forwards native-advertisement data and hide
// orders to the views that implement ChannelViews.h.
//
// One receiver lives for the whole run: the first one created survives scene loads, a later copy
// destroys itself. The host addresses it by its scene object's name ("ClientIdeMessage" in our
// scenes and in the desktop host simulator).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/channel/Channel.h"
#include "game/channel/ClientIdeSystem.h"
#include "game/core/GameState.h"

namespace game {

class ClientIdeMessage : public engine::Behaviour {
 public:
  // The running world's receiver (each world has its own: GameState::receiver).
  static inline GameStateRef<&GameState::receiver> Instance;

  // Written only by ClientIdeSystem, emptied by the reply that consumes them.
  VideoCallback Action;
  // A rewarded video was asked for and its result has not come back yet.
  bool videoPending() const { return static_cast<bool>(Action); }
  std::vector<ChannelCallback> ActionCh;  // oldest first
  PrivacyTextCallback ActionString;
  PathListCallback ActionAb;

  Channel initChannel = Channel::Null;
  std::string mail;
  bool showMail = false;
  bool moreGames = false;
  bool ysclBtn = false;
  bool showAdIcon = false;
  bool showLogout = false;
  bool showExit = false;
  Platform platform = Platform::Null;

  void describe(engine::Describer& d) override;
  void awake() override;

  // Host messages.
  void callMsg(std::string info);
  void callFail(std::string info);
  void callChannel(std::string info);
  void callYSVal(std::string text);
  // `paths` is a JSON array of strings, e.g. ["/data/a.pk","/data/b.pk"] (kit/host/HostList.h).
  void callAbPath(std::string paths);
  void abMask(std::string val);
  void callNaviteData(std::string ad);
  void hideNavite();
  void callIconNaviteData(std::string ad);
  void IconSetActive(std::string type);
  void hideIconNavite();

  // The stored configuration as the record handed to channel-info callbacks.
  ChannelObj channelObj() const;

 private:
  void resetConfiguration();
};

}  // namespace game
