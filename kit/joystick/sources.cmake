# Files of kit/joystick
