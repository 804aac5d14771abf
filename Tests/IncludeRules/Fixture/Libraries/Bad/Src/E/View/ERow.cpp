#include "Src/E/View/ERow.h"
#include "Src/E/Model/ERecord.h"
