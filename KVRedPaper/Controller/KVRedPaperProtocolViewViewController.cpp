#include "KVRedPaper/Controller/KVRedPaperProtocolViewViewController.h"

#include "Platform/UI/Label.h"

std::shared_ptr<KVRedPaperProtocolViewViewController> KVRedPaperProtocolViewViewController::create()
{
    return std::shared_ptr<KVRedPaperProtocolViewViewController>(new KVRedPaperProtocolViewViewController());
}

void KVRedPaperProtocolViewViewController::viewDidLoad()
{
    setTitle(kTitle);
    CommonViewController::viewDidLoad();
    auto label = platform::ui::Label::create({ 20, 84, view()->bounds().size.width - 40, 90 });
    label->setNumberOfLines(0);
    label->setText(std::string(kTitle) + "\n" + "");
    view()->addSubview(label);
}
