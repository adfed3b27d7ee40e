#pragma once
// The routine scheduler is declared with the routines it drives, so that their waits inline.
#include "engine/time/Routine.h"
