# Files of kit/path
list(APPEND KIT_SOURCES path/PathFollower.cpp
  path/registerPathComponents.cpp)
