# Files of kit/path
