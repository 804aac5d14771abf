#pragma once

#include "Src/A/Model/AThing.h"
