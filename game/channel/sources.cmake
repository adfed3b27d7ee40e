# Files of game/channel
