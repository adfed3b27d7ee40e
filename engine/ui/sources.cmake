# Files of engine/ui
