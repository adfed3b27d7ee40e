# Files of kit/ads
