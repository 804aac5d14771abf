#pragma once

#include "Src/Global/PageClass/Registry.h"
