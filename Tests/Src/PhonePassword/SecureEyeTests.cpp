#include "KVCommonLibs/KVShared/TextInput/UITextField+SecureEye.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextField.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using platform::ui::Button;
using platform::ui::TextField;

// A key window holding one password field and its eye, so that the field can be edited.
class SecureEyeTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        platform::testing::UIDriver::resetUI();
        window_ = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
        window_->makeKeyAndVisible();
        field_ = TextField::create({ { 10, 80 }, { 200, 30 } });
        eye_ = Button::create({ { 220, 80 }, { 40, 30 } });
        window_->addSubview(field_);
        window_->addSubview(eye_);
        runMainUntilIdle();
    }
    void TearDown() override
    {
        field_.reset();
        eye_.reset();
        window_.reset();
        platform::testing::UIDriver::resetUI();
        PlatformTest::TearDown();
    }

    std::shared_ptr<platform::ui::ApplicationWindow> window_;
    std::shared_ptr<TextField> field_;
    std::shared_ptr<Button> eye_;
};

TEST_F(SecureEyeTest, TheEyeStartsAsAskedWithTheClosedEyeForAMaskedText)
{
    for (const bool shown : { false, true }) {
        setUpSecureEye(*field_, *eye_, shown);
        EXPECT_EQ(eye_->isSelected(), shown);
        EXPECT_EQ(field_->isSecureTextEntry(), !shown);
        const auto closed = platform::gfx::Image::imageNamed("secureEye_close");
        const auto open = platform::gfx::Image::imageNamed("secureEye");
        ASSERT_TRUE(closed);
        ASSERT_TRUE(open);
        ASSERT_NE(closed, open);
        // The bundle's images are shared, so the button holds the very ones named.
        EXPECT_EQ(eye_->imageForState(platform::ui::ControlStateNormal), closed);
        EXPECT_EQ(eye_->imageForState(platform::ui::ControlStateSelected), open);
    }
}

TEST_F(SecureEyeTest, ATapFlipsTheEyeAndTheMaskingAndEndsEditingFirst)
{
    struct Case {
        bool shown;
        bool editing;
    };
    const std::vector<Case> cases = { { false, false }, { false, true }, { true, false }, { true, true } };
    for (const auto& c : cases) {
        setUpSecureEye(*field_, *eye_, c.shown);
        if (c.editing) {
            ASSERT_TRUE(field_->becomeFirstResponder());
        }
        ASSERT_EQ(field_->isEditing(), c.editing);
        toggleSecureEye(*field_, *eye_);
        EXPECT_EQ(eye_->isSelected(), !c.shown) << "shown " << c.shown << " editing " << c.editing;
        EXPECT_EQ(field_->isSecureTextEntry(), c.shown) << "shown " << c.shown << " editing " << c.editing;
        EXPECT_FALSE(field_->isEditing()) << "shown " << c.shown << " editing " << c.editing;
        toggleSecureEye(*field_, *eye_);
        EXPECT_EQ(eye_->isSelected(), c.shown) << "a second tap turns it back";
        EXPECT_EQ(field_->isSecureTextEntry(), !c.shown);
    }
}

} // namespace
