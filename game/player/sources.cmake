# Files of game/player
