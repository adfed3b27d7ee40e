# Files of engine/render
list(APPEND ENGINE_SOURCES render/Camera.cpp render/Light.cpp render/ShapeRenderer.cpp
  render/registerRenderComponents.cpp)
