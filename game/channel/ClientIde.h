/*
 * Holds the strings that ClientIdeSystem hands to the host as method names, so a changed letter
 * here calls a different method or none at all. The host's methods and these values have to change
 * together.
 */
#pragma once
// The channel command vocabulary: each string is the name of a method of the host activity.
#include <string>

namespace game {

struct ClientIde {
  static inline const std::string Interstitial = "ADInterstitial";
  // SendCommand also compares against Video and TestVideo to decide whether a callback is stored.
  // ClientIdeSystem::testName builds the second from the first: "Test" + "ADShowVideo" gives
  // "TestADShowVideo".
  static inline const std::string Video = "ADShowVideo";
  static inline const std::string NativeNt = "ADShowNativeNt";
  static inline const std::string Native = "ADShowNative";
  static inline const std::string iconNative = "showIconNavtive";
  static inline const std::string HideNative = "ADHideNative";
  static inline const std::string Quit = "ADShowQuit";
  static inline const std::string MoreExciting = "ADShowMoreExciting";
  static inline const std::string Yscl = "YinSiZhengCe";
  static inline const std::string YsclVal = "YinSiZhengCeVal";
  static inline const std::string Alert = "ADShowAlert";
  static inline const std::string Toast = "ADShowTost";
  static inline const std::string TestNative = "TestADShowNative";
  static inline const std::string TestInterstitial = "TestADInterstitial";
  static inline const std::string TestVideo = "TestADShowVideo";
  static inline const std::string Ready = "onReady";
  static inline const std::string ChannelInfo = "onChannelInfo";
  static inline const std::string Logout = "onLogout";
  static inline const std::string ABPath = "onAbPath";
  static inline const std::string EnterGame = "onEnterGame";
};

}  // namespace game
