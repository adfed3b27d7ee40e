# Files of kit/joystick
list(APPEND KIT_SOURCES joystick/DragPad.cpp joystick/KeyboardAxes.cpp joystick/VirtualJoystick.cpp
  joystick/installJoystick.cpp joystick/registerJoystickComponents.cpp)
