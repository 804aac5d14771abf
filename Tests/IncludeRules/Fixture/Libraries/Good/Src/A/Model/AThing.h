#pragma once

#include "Src/A/Model/AKinds.h"
