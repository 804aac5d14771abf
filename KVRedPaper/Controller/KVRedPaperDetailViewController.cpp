#include "KVRedPaper/Controller/KVRedPaperDetailViewController.h"

#include "Platform/UI/Label.h"

std::shared_ptr<KVRedPaperDetailViewController> KVRedPaperDetailViewController::create()
{
    return std::shared_ptr<KVRedPaperDetailViewController>(new KVRedPaperDetailViewController());
}

void KVRedPaperDetailViewController::viewDidLoad()
{
    setTitle(kTitle);
    CommonViewController::viewDidLoad();
    auto label = platform::ui::Label::create({ 20, 84, view()->bounds().size.width - 40, 90 });
    label->setNumberOfLines(0);
    label->setText(std::string(kTitle) + "\n" + "strTaskOrderNo:\n" + strTaskOrderNo_);
    view()->addSubview(label);
}
