#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQCannotPerfrormActionTextField.h"

std::shared_ptr<WQCannotPerfrormActionTextField> WQCannotPerfrormActionTextField::create(
    const platform::gfx::Rect& frame)
{
    return std::shared_ptr<WQCannotPerfrormActionTextField>(new WQCannotPerfrormActionTextField(frame));
}

bool WQCannotPerfrormActionTextField::canPerformAction(const std::string&)
{
    return false;
}
