#include "Src/B/Controller/BPage.h"
