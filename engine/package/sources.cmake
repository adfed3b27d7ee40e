# Files of engine/package
list(APPEND ENGINE_SOURCES package/ResourcePackage.cpp package/PackageCache.cpp
  package/installPackages.cpp)
