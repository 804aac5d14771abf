/*
 * Passes registration on to the loan root page, which registers its own class.
 */
#include "Src/FundLoan/Controller/FundLoanPages.h"

#include "Src/FundLoan/Controller/KVFundLoanRootViewController.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

void FundLoanPages::registerAll()
{
    KVFundLoanRootViewController::registerClass();
}
