# Files of kit/tween
