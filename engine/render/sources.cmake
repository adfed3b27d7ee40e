# Files of engine/render
