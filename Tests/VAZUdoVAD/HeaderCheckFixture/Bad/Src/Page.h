#pragma once
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/WQDataCenter.h"
