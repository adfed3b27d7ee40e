# Files of game/day
