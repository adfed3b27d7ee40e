# Files of engine/scene
