/*
 * Makes the agreement page and closes it by how deep it lies: with two or more pages in the
 * navigation it is popped, alone there the whole navigation is dismissed, and without one the page
 * dismisses itself.
 */
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVBankAgreementServiceViewController.h"

#include "Platform/UI/NavigationController.h"

std::shared_ptr<QAVBankAgreementServiceViewController> QAVBankAgreementServiceViewController::create()
{
    return std::shared_ptr<QAVBankAgreementServiceViewController>(
        new QAVBankAgreementServiceViewController());
}

void QAVBankAgreementServiceViewController::close()
{
    auto nav = navigationController();
    if (nav && nav->viewControllers().size() >= 2) {
        nav->popViewControllerAnimated(true);
        return;
    }
    if (nav)
        nav->dismissViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
}
