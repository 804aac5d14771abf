#pragma once

#include "Lib/Other.h"
#include "Platform/UI/View.h"
