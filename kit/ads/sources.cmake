# Files of kit/ads
list(APPEND KIT_SOURCES ads/RewardedVideoAds.cpp
  ads/installAds.cpp)
