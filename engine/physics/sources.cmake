# Files of engine/physics
