#include "Src/NavigationController/Nav.h"
#include "Src/Global/Registry.h"
#include "Src/Login/Session.h"
