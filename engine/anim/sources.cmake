# Files of engine/anim
