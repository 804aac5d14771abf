#include "KVRedPaper/Controller/KVRedPaperIntroduceDetailViewController.h"

#include "Platform/UI/Label.h"

std::shared_ptr<KVRedPaperIntroduceDetailViewController> KVRedPaperIntroduceDetailViewController::create()
{
    return std::shared_ptr<KVRedPaperIntroduceDetailViewController>(
        new KVRedPaperIntroduceDetailViewController());
}

void KVRedPaperIntroduceDetailViewController::viewDidLoad()
{
    setTitle(kTitle);
    CommonViewController::viewDidLoad();
    auto label = platform::ui::Label::create({ 20, 84, view()->bounds().size.width - 40, 90 });
    label->setNumberOfLines(0);
    label->setText(std::string(kTitle) + "\n" + "num:\n" + std::to_string(num_));
    view()->addSubview(label);
}
