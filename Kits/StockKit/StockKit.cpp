/*
 * Holds the one start request that the kit's page and the app share, and appends the name of most
 * calls that change or drive the entry to a list. A start stores the request and pushes the page;
 * the page then reads the request back from the shared entry whenever it needs data or the hook.
 * The server and socket calls only set a flag or add to the list.
 */
#include "Kits/StockKit/StockKit.h"

#include "Kits/StockKit/StockKitViewController.h"
#include "Platform/UI/NavigationController.h"

namespace {
unsigned& stockKitLogMask()
{
    static unsigned mask = 0xff;
    return mask;
}
} // namespace

StockKitEntry& StockKitEntry::sharedEntry()
{
    static StockKitEntry entry;
    return entry;
}

void StockKitEntry::initAppSide()
{
    calls_.push_back("initAppSide");
}

void StockKitEntry::setLogMask(unsigned mask)
{
    stockKitLogMask() = mask;
    sharedEntry().calls_.push_back("setLogMask " + std::to_string(mask));
}

unsigned StockKitEntry::logMask()
{
    return stockKitLogMask();
}

void StockKitEntry::start(StockKitStartRequest request)
{
    calls_.push_back("start");
    request_ = std::move(request);
    // Made once and kept through finish and later starts, so its identity stays the same until
    // reset.
    if (!reachabilityObject_)
        reachabilityObject_ = std::make_shared<int>(0);
    serverRunning_ = true;
    // The request must be stored before this push, because the page's viewDidLoad reads it from
    // the shared entry.
    if (request_.navigationController)
        request_.navigationController->pushViewController(StockKitViewController::create(), true);
}

void StockKitEntry::finish()
{
    calls_.push_back("finish");
    // The empty request releases the hook, the window and the navigation controller together, and
    // isRunning turns false; the server flag keeps its value.
    request_ = StockKitStartRequest();
}

void StockKitEntry::stopLocalServer()
{
    calls_.push_back("stopLocalServer");
    serverRunning_ = false;
}

void StockKitEntry::freeSockets()
{
    calls_.push_back("freeSockets");
}

void StockKitEntry::detectProxyMode()
{
    calls_.push_back("detectProxyMode");
}

void StockKitEntry::startLocalServer()
{
    calls_.push_back("startLocalServer");
    serverRunning_ = true;
}

void StockKitEntry::makeSockets()
{
    calls_.push_back("makeSockets");
}

void StockKitEntry::reset()
{
    request_ = StockKitStartRequest();
    serverRunning_ = false;
    reachabilityObject_.reset();
    calls_.clear();
    stockKitLogMask() = 0xff;
}
