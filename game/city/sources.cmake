# Files of game/city
list(APPEND GAME_SOURCES city/CivilianPeople.cpp city/CivilianWithPenny.cpp)
