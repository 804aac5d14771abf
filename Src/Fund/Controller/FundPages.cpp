#include "Src/Fund/Controller/FundPages.h"

#include "Src/Fund/Controller/KVFundHomeViewController.h"

void FundPages::registerAll() { KVFundHomeViewController::registerClass(); }
