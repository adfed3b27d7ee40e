# Files of game/city
list(APPEND GAME_SOURCES city/BumpTrigger.cpp city/CarDetector.cpp city/CivilianCar.cpp city/CivilianPeople.cpp
  city/CivilianWithPenny.cpp city/PoliceContainer.cpp city/PoliceMan.cpp city/PoliceWitness.cpp)
