#include "Src/Login/LoginPage.h"
#include "Src/Login/Session.h"
