# Files of engine/net
