#include "Src/E/Model/EService.h"
#include "Src/E/Model/ERecord.h"
#include "Src/E/View/ERow.h"
