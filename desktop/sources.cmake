# Files of desktop/ (set(DESKTOP_SOURCES ...))
