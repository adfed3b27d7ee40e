#pragma once
// The keys the game keeps in the preference store.
namespace game::prefkeys {

inline constexpr const char* kInitialValue = "initialvalue";  // int: first-run seeding done
inline constexpr const char* kCash = "cash";                  // int: the player's money
inline constexpr const char* kUnlockLevel = "unlocklevel";    // int: highest day that may be played
inline constexpr const char* kRateUs = "rateus";              // int: 2 accepted, 1 declined
inline constexpr const char* kPlayerFirstTime = "playerfirsttime";  // int: tutorial finished
inline constexpr const char* kColourSafeSlider = "coloursafeslider";  // int: 1 for the colour-safe slider
inline constexpr const char* kLanguage = "language";  // string: "zh" (the default) or "en"
inline constexpr const char* kSoundCues = "soundcues";  // int: 1 to caption the sounds that carry news
inline constexpr const char* kLeftHanded = "lefthanded";  // int: 1 to mirror the on-screen controls
inline constexpr const char* kPrivacyAgreed = "Agree to the privacy policy";  // string "Agreed"

}  // namespace game::prefkeys
