# Files of engine/net
list(APPEND ENGINE_SOURCES net/HttpFetch.cpp net/NetSystem.cpp
  net/installNet.cpp)
