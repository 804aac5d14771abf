#pragma once

#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/View.h"
#include "Src/HomePage/View/KVHomeHotItemCollectionViewCell.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace apptest {

// A finger on the item grid's tile that shows the label (the label itself takes no touches); false
// when the label is on no tile or the tap missed.
inline bool tapTileOf(platform::testing::UIDriver& driver, std::shared_ptr<platform::ui::View> label)
{
    for (auto view = label; view; view = view->superview()) {
        if (std::dynamic_pointer_cast<KVHomeHotItemCollectionViewCell>(view))
            return driver.tap(view);
    }
    return false;
}

// A finger on the home grid's tile with that title; a failure that shows the screen when none shows it.
inline bool tapHomeTile(platform::testing::UIDriver& driver, const std::string& title)
{
    auto label = driver.findByText(title);
    for (auto view = label; view; view = view->superview())
        if (std::dynamic_pointer_cast<KVHomeHotItemCollectionViewCell>(view))
            return driver.tap(view);
    ADD_FAILURE() << "no tile " << title << "\n" << driver.describeScreen();
    return false;
}

} // namespace apptest
