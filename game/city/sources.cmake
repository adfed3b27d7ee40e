# Files of game/city
