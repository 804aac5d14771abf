/*
 * Builds a slot model from a dictionary of plain fields and a set of platform objects, keeping the
 * class defaults for a state, replace flag or colour that is not given.
 */
#include "Src/Global/CertificatePhoto/PersonalFilePreViewModel.h"

#include "Platform/Foundation/ValueText.h"
#include "Platform/Graphics/Image.h"

std::shared_ptr<PersonalFilePreViewModel> PersonalFilePreViewModel::viewModelWithObjects(
    const Objects& objects)
{
    auto model = std::make_shared<PersonalFilePreViewModel>();
    const auto& fields = objects.fields;
    auto text = [&fields](const char* key) { return platform::textOrNumber(fields, key); };
    // Without the key the state stays 0, which is none of the three known states.
    if (fields.isDictionary() && fields.contains("type"))
        model->type = static_cast<long>(fields["type"].integerValue());
    model->fileCode = text("fileCode");
    model->fileType = text("fileType");
    model->fileID = text("fileID");
    model->promptText = text("promptText");
    if (fields.isDictionary() && fields.contains("replaceEnable"))
        model->replaceEnable = fields["replaceEnable"].boolValue();
    if (objects.promptColor)
        model->promptColor = *objects.promptColor;
    // An absent tint leaves the default black at 60 %; a caller wanting none must clear blurColor
    // afterwards.
    if (objects.blurColor)
        model->blurColor = objects.blurColor;
    model->backgroundImage = objects.backgroundImage;
    model->addIcon = objects.addIcon;
    model->addAgainIcon = objects.addAgainIcon;
    model->replaceIcon = objects.replaceIcon;
    model->denyIcon = objects.denyIcon;
    return model;
}
