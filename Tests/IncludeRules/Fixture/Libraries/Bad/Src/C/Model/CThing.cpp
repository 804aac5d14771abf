#include "Src/C/Model/CThing.h"
#include "Src/A/Model/AThing.h"
