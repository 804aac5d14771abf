#include "Src/Global/Registry.h"
#include "Src/A/Model/AThing.h"
