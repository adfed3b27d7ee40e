# Files of game/core
