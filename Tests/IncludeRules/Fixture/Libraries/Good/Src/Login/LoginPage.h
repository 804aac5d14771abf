#pragma once

#include "Src/Login/Session.h"
