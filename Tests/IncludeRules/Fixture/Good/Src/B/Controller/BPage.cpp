#include "Src/A/Controller/APage.h"
#include "Src/A/Model/AThing.h"
#include "Src/B/Controller/BPage.h"
#include "Src/Global/PageClass/Registry.h"
