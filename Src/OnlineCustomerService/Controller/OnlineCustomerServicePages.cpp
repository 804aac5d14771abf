/*
 * Gathers the page registrations in one call: the robot and home pages each pass the registry
 * their class name, a parent name and a factory from registerClass.
 */
#include "Src/OnlineCustomerService/Controller/OnlineCustomerServicePages.h"

#include "Src/OnlineCustomerService/Controller/KVArtificialServiceViewController.h"
#include "Src/OnlineCustomerService/Controller/OnlineIntelligentServiceViewController.h"
#include "Src/OnlineCustomerService/Controller/OnlineServiceRootViewController.h"

void OnlineCustomerServicePages::registerAll()
{
    KVArtificialServiceViewController::registerClass();
    OnlineIntelligentServiceViewController::registerClass();
    OnlineServiceRootViewController::registerClass();
}
