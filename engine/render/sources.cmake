# Files of engine/render
list(APPEND ENGINE_SOURCES render/Camera.cpp render/Light.cpp render/MeshRenderer.cpp
  render/registerRenderComponents.cpp)
