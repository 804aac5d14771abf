#pragma once

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageLoader.h"
#include "Platform/Foundation/Locale.h"
#include "Platform/Foundation/TimeZone.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"

#include "KVSharedTest.h"

#include <memory>

// A key window with a plain page, the Chinese locale and Beijing time, and a fresh image loader.
class F2ViewsTest : public KVSharedTest {
protected:
    void SetUp() override
    {
        KVSharedTest::SetUp();
        savedLocale_ = platform::Locale::current();
        platform::Locale::setCurrent(platform::Locale("zh_CN"));
        platform::TimeZone::setDefault(*platform::TimeZone::named("Asia/Shanghai"));
        EGOImageLoader::sharedImageLoader().reset();
        showPage();
    }

    void TearDown() override
    {
        page_.reset();
        window_.reset();
        EGOImageLoader::sharedImageLoader().reset();
        platform::TimeZone::resetDefault();
        platform::Locale::setCurrent(savedLocale_);
        KVSharedTest::TearDown();
    }

    // A new window and page for the current screen size.
    void showPage(std::shared_ptr<platform::ui::ViewController> page = nullptr)
    {
        window_ = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
        page_ = page ? std::move(page) : platform::ui::ViewController::create();
        window_->setRootViewController(page_);
        window_->makeKeyAndVisible();
        runMainUntilIdle();
    }

    void setScreen(double width, double height, double scale = 2,
        platform::ui::UserInterfaceIdiom idiom = platform::ui::UserInterfaceIdiom::Phone)
    {
        auto& screen = platform::ui::Screen::mainScreen();
        screen.setBoundsSize({ width, height });
        screen.setScale(scale);
        screen.setUserInterfaceIdiom(idiom);
    }

    std::shared_ptr<platform::ui::View> pageView() { return page_->view(); }

    std::shared_ptr<platform::ui::ApplicationWindow> window_;
    std::shared_ptr<platform::ui::ViewController> page_;

private:
    platform::Locale savedLocale_ = platform::Locale::posix();
};
