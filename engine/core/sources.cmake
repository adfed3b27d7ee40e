# Files of engine/core
list(APPEND ENGINE_SOURCES
  core/AssetStore.cpp core/Behaviour.cpp core/Component.cpp core/ComponentIndex.cpp core/ComponentRegistry.cpp core/Binding.cpp core/ExceptionText.cpp
  core/Ref.cpp core/Signal.cpp
  core/GameObject.cpp core/Transform.cpp core/Value.cpp core/World.cpp core/WorldLocals.cpp
  core/registerCoreComponents.cpp)
