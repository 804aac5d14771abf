#include "Src/A/Model/AKinds.h"
