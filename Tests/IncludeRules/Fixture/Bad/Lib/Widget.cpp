#include "Lib/Widget.h"
#include <Src/A/Model/AThing.h>
