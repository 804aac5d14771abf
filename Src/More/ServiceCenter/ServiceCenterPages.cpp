#include "Src/More/ServiceCenter/ServiceCenterPages.h"

#include "Src/More/Help/HelpCenterWebViewController.h"
#include "Src/More/ServiceCenter/AboutUsViewController.h"
#include "Src/More/ServiceCenter/KVUserFeedbackViewController.h"
#include "Src/More/ServiceCenter/ServiceCenterViewController.h"
#include "Src/More/ServiceCenter/ShareViewController.h"

void ServiceCenterPages::registerAll()
{
    ServiceCenterViewController::registerClass();
    AboutUsViewController::registerClass();
    KVUserFeedbackViewController::registerClass();
    ShareViewController::registerClass();
    // The help centre the centre leads to, which the card pages open by its class name as well.
    HelpCenterWebViewController::registerClass();
}
