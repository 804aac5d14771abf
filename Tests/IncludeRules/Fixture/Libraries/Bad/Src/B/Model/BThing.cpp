#include "Src/B/Model/BThing.h"
#include "Src/C/Model/CThing.h"
