/*
 * Registers the three top-up pages in the class registry, each under its own class name with a
 * factory for it.
 */
#include "Src/MobileRecharge/Controller/PLMMobileRechargePages.h"

#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/MobileRecharge/Controller/ChongZhiSuccessViewController.h"
#include "Src/MobileRecharge/Controller/PLMMobileRechargeViewController.h"
#include "Src/MobileRecharge/Controller/PLMPhoneAddressBookViewController.h"

void PLMMobileRechargePages::registerAll()
{
    // A name already present is skipped, so calling this more than once leaves the first
    // registration in place.
    if (!KVPageClassRegistry::isRegistered(PLMMobileRechargeViewController::kClassName))
        KVPageClassRegistry::registerType<PLMMobileRechargeViewController>(
            PLMMobileRechargeViewController::kClassName, "",
            [] { return PLMMobileRechargeViewController::create(); });
    if (!KVPageClassRegistry::isRegistered(PLMPhoneAddressBookViewController::kClassName))
        KVPageClassRegistry::registerType<PLMPhoneAddressBookViewController>(
            PLMPhoneAddressBookViewController::kClassName, "",
            [] { return PLMPhoneAddressBookViewController::create(); });
    // This page makes the same check itself.
    ChongZhiSuccessViewController::registerClass();
}
