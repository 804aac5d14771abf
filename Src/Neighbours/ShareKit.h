#pragma once

// The share manager lives in the common library; pages that include it from here keep working.
#include "KVCommonLibs/KVFoundation/ShareKit/ShareKit.h"
