#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVAddBankCardController.h"

#include "Platform/Foundation/Text.h"

std::shared_ptr<QAVAddBankCardController> QAVAddBankCardController::create()
{
    return std::shared_ptr<QAVAddBankCardController>(new QAVAddBankCardController());
}

void QAVAddBankCardController::viewDidLoad()
{
    QAVBaseTableViewController::viewDidLoad();
    setTitle("添加银行卡");
}

bool QAVAddBankCardController::acceptsNextStepText(const std::string& text) const
{
    // The grouping blanks count.
    return platform::Text::length(text) >= 16;
}
