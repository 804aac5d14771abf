#pragma once

#include "KVCommonLibs/KVCommon/Protocols/KVRedPaperProtocol.h"
