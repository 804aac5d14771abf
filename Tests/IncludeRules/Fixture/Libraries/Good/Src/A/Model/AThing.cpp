#include "Src/A/Model/AThing.h"
#include "Src/Login/Session.h"
