#include "Src/E/Controller/EPage.h"
#include "Src/E/Model/EService.h"
