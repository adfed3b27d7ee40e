# Files of game/frontend
list(APPEND GAME_SOURCES frontend/LevelSelectionScript.cpp frontend/LoadingScript.cpp frontend/loading.cpp
     frontend/LanguageSwitch.cpp frontend/MainMenuScript.cpp frontend/MenuClips.cpp frontend/PaletteSwitch.cpp
     frontend/SettingScript.cpp frontend/SettingSwitch.cpp frontend/SplashScreen.cpp
     frontend/StoreDamageToast.cpp)
