#include "KVRedPaper/Controller/KVMyRedPaperViewController.h"

#include "Platform/UI/Label.h"

std::shared_ptr<KVMyRedPaperViewController> KVMyRedPaperViewController::create()
{
    return std::shared_ptr<KVMyRedPaperViewController>(new KVMyRedPaperViewController());
}

void KVMyRedPaperViewController::viewDidLoad()
{
    setTitle(kTitle);
    CommonViewController::viewDidLoad();
    auto label = platform::ui::Label::create({ 20, 84, view()->bounds().size.width - 40, 90 });
    label->setNumberOfLines(0);
    label->setText(std::string(kTitle) + "\n" + "");
    view()->addSubview(label);
}
