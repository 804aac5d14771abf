#pragma once

#include "Src/KVQRCodeScan/Model/OfflinePaymentCode.h"

// Made-up scrambling tables of the real tables' shape, for the generator and the sandbox's decoder:
// an interleaving of the 120 steps, two inversion patterns (groups governed by key bits and fixed
// ones) and eight digit pairs.
inline OfflinePaymentCodeTables madeUpOfflineTables()
{
    OfflinePaymentCodeTables tables;
    for (int step = 0; step < 120; ++step)
        tables.stepPermutation[step] = (step * 7 + 3) % 120;
    tables.patterns[0] = { { 0, 1, 0, 1 }, { 2, 3, 1, 0 }, { 5, 2, 0, 1 }, { 7, 0, 1, 1 }, { 9, 4, 1, 0 } };
    tables.patterns[1] = { { 1, 2, 1, 0 }, { 3, 0, 0, 0 }, { 4, 1, 0, 1 }, { 6, 3, 1, 0 }, { 8, 4, 0, 1 } };
    tables.digitPairs
        = { { { 0, 9 }, { 1, 14 }, { 2, 7 }, { 3, 12 }, { 4, 11 }, { 5, 15 }, { 6, 10 }, { 8, 13 } } };
    return tables;
}
