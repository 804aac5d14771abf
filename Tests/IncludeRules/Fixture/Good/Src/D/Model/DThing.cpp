#include "Src/C/Model/CThing.h"
