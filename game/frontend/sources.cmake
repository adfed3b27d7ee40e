# Files of game/frontend
