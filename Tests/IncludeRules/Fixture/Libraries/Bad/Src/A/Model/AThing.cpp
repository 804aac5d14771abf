#include "Src/A/Model/AThing.h"
#include "Src/B/Model/BThing.h"
