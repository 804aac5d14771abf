#pragma once
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
