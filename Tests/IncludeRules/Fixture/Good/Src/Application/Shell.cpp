#include "Src/A/Controller/APage.h"
#include "Src/B/Controller/BPage.h"
