#include "Src/Login/Session.h"
#include "Src/Login/LoginPage.h"
