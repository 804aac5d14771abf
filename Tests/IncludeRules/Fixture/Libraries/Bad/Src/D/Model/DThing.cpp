#include "Src/Global/Registry.h"
