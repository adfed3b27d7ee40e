# Files of game/results
