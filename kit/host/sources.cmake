# Files of kit/host
