# Files of engine/audio
