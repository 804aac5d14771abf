#pragma once

#include "KVRedPaper/Module/KVRedPaperControl.h"
