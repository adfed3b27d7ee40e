# Files of kit/host
list(APPEND KIT_SOURCES
  host/HostList.cpp
  host/HostMessageDelivery.cpp
  host/HostMessageQueue.cpp
  host/HostPanel.cpp
  host/HostScript.cpp
  host/HostSimulator.cpp
  host/HostSystem.cpp
  host/HostToast.cpp
  host/JniHostBridge.cpp
  host/PictureServer.cpp
  host/Utf16.cpp
  host/installHost.cpp)
