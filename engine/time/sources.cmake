# Files of engine/time
list(APPEND ENGINE_SOURCES time/Time.cpp time/Routine.cpp time/RoutineScheduler.cpp)
