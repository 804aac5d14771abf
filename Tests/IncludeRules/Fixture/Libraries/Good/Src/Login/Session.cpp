#include "Src/Login/Session.h"
#include "Src/Global/Registry.h"
