#pragma once

#include "Src/D/Model/DThing.h"
