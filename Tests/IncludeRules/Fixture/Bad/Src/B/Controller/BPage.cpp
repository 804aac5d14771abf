#include "Src/A/View/AView.h"
#include "Src/Global/PageClass/Registry.h"
