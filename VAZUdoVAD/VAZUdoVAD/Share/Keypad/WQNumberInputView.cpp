/*
 * Reuses the ID-card grid without "X"; the blank key is disabled after installation, since
 * "keybtn9" is in the map only then.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Keypad/WQNumberInputView.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Keypad/WQIdentificationCardInputButton.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Keypad/WQIdentificationCardKeyDesc.h"

std::shared_ptr<WQNumberInputView> WQNumberInputView::create()
{
    return make(new WQNumberInputView());
}

void WQNumberInputView::setupKeyButtons()
{
    installKeyButtons(keyDescriptions(false));
    viewDic().at("keybtn9")->setEnabled(false);
}
