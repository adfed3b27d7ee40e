# Files of engine/scene
list(APPEND ENGINE_SOURCES
  scene/BuildList.cpp scene/Operations.cpp scene/SceneFields.cpp scene/SceneLoader.cpp scene/SceneManager.cpp
  scene/installScenes.cpp)
