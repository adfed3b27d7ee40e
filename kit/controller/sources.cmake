# Files of kit/controller
