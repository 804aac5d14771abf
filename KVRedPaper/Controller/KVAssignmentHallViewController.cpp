#include "KVRedPaper/Controller/KVAssignmentHallViewController.h"

#include "Platform/UI/Label.h"

std::shared_ptr<KVAssignmentHallViewController> KVAssignmentHallViewController::create()
{
    return std::shared_ptr<KVAssignmentHallViewController>(new KVAssignmentHallViewController());
}

void KVAssignmentHallViewController::viewDidLoad()
{
    setTitle(kTitle);
    CommonViewController::viewDidLoad();
    auto label = platform::ui::Label::create({ 20, 84, view()->bounds().size.width - 40, 90 });
    label->setNumberOfLines(0);
    label->setText(std::string(kTitle) + "\n" + "isfirst:\n" + std::to_string(isfirst_));
    view()->addSubview(label);
}
