# Files of kit/controller
list(APPEND KIT_SOURCES
  controller/AiController.cpp
  controller/CharacterMotor.cpp
  controller/ChaseRoute.cpp
  controller/CrowdGrid.cpp
  controller/HudMessages.cpp
  controller/InventoryWindow.cpp
  controller/ItemManager.cpp
  controller/RotateObject.cpp
  controller/SightFade.cpp
  controller/ThirdPersonCamera.cpp
  controller/ThirdPersonController.cpp
  controller/WalkCycle.cpp
  controller/registerControllerComponents.cpp)
