#include "KVCommonLibs/KVShared/TextInput/NoCopyTextField.h"

#include "Platform/UI/MenuController.h"

std::shared_ptr<NoCopyTextField> NoCopyTextField::create(const platform::gfx::Rect& frame)
{
    return std::shared_ptr<NoCopyTextField>(new NoCopyTextField(frame));
}

bool NoCopyTextField::canPerformAction(const std::string&)
{
    platform::ui::MenuController::shared().setMenuVisible(false);
    return false;
}
