# Files of game/city
list(APPEND GAME_SOURCES city/BumpTrigger.cpp city/CivilianPeople.cpp city/CivilianWithPenny.cpp)
