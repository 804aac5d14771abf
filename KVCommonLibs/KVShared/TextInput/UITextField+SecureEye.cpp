#include "KVCommonLibs/KVShared/TextInput/UITextField+SecureEye.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/TextField.h"

using namespace platform;

void setUpSecureEye(ui::TextField& field, ui::Button& eye, bool shown)
{
    eye.setImage(gfx::Image::imageNamed("secureEye_close"));
    eye.setImage(gfx::Image::imageNamed("secureEye"), ui::ControlStateSelected);
    eye.setSelected(shown);
    field.setSecureTextEntry(!shown);
}

void toggleSecureEye(ui::TextField& field, ui::Button& eye)
{
    if (field.isEditing())
        field.resignFirstResponder();
    eye.setSelected(!eye.isSelected());
    field.setSecureTextEntry(!eye.isSelected());
}
