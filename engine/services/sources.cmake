# Files of engine/services
list(APPEND ENGINE_SOURCES services/Log.cpp services/Input.cpp services/PreferenceStore.cpp
     services/SqlitePreferenceStore.cpp services/UserPreferences.cpp services/UnsavedPreferences.cpp
     services/DamagedCopy.cpp
     services/DesktopApplication.cpp services/JsonInput.cpp services/AppNotices.cpp)
