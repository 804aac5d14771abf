#include "Src/Login/LoginPage.h"
#include "Src/NavigationController/Nav.h"
