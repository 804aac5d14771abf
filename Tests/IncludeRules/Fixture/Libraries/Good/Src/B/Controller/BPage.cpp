#include "Src/A/Model/AThing.h"
#include "Src/Global/Registry.h"
