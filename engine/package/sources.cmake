# Files of engine/package
