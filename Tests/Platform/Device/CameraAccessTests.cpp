/*
 * Checks camera permission requests and the playing of system sounds. Both keep their state in
 * static members, so the fixture restores it after each test. A permission request returns at once
 * and answers later on the main queue, so the test has to run that queue before it can read the
 * result.
 */
#include "Platform/Device/Camera.h"
#include "Platform/Device/SystemSound.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::device::Camera;
using platform::device::CameraAuthorization;
using platform::device::SystemSound;

class CameraAccessTest : public platform::testing::PlatformTest {
protected:
    void TearDown() override
    {
        Camera::setAuthorizationStatus(CameraAuthorization::NotDetermined);
        Camera::setRequestAnswer(true);
        SystemSound::reset();
        PlatformTest::TearDown();
    }
};

TEST_F(CameraAccessTest, ARequestAsksOnlyWhileUndecidedAndAnswersOnTheMainQueueLater)
{
    struct Case {
        CameraAuthorization before;
        bool answer;
        bool granted;
        CameraAuthorization after;
    };
    // The scripted answer counts only in the first two rows. In the other three it is the opposite
    // of the expected result, so a request that asked again despite a settled status would be
    // caught.
    const Case cases[] = {
        { CameraAuthorization::NotDetermined, true, true, CameraAuthorization::Authorized },
        { CameraAuthorization::NotDetermined, false, false, CameraAuthorization::Denied },
        { CameraAuthorization::Denied, true, false, CameraAuthorization::Denied },
        { CameraAuthorization::Restricted, true, false, CameraAuthorization::Restricted },
        { CameraAuthorization::Authorized, false, true, CameraAuthorization::Authorized },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.before));
        Camera::setAuthorizationStatus(c.before);
        Camera::setRequestAnswer(c.answer);
        std::optional<bool> granted;
        Camera::requestAccess([&granted](bool answer) { granted = answer; });
        // Tests whether the optional is still empty, not the answer inside it: the callback must
        // not run within requestAccess itself.
        EXPECT_FALSE(granted);
        ASSERT_TRUE(runMainUntil([&] { return granted.has_value(); }));
        EXPECT_EQ(*granted, c.granted);
        EXPECT_EQ(Camera::authorizationStatus(), c.after);
    }
}

TEST_F(CameraAccessTest, SoundsAreRecordedByFileAndOnlyForKnownIds)
{
    const std::string path = home() + "/beep.au";
    ASSERT_TRUE(platform::FileManager::writeAtomically(path, std::string(".snd")).ok);
    // A file that is not there gets the id 0, which stands for no sound.
    EXPECT_EQ(SystemSound::createSystemSoundID(home() + "/missing.au"), 0u);
    const auto first = SystemSound::createSystemSoundID(path);
    // Registering one file twice gives two ids, so disposing of the second leaves the first
    // usable.
    const auto second = SystemSound::createSystemSoundID(path);
    ASSERT_NE(first, 0u);
    EXPECT_NE(first, second);
    SystemSound::playSystemSound(first);
    SystemSound::playSystemSound(0);
    SystemSound::disposeSystemSoundID(second);
    SystemSound::playSystemSound(second);
    // Three sounds were requested but one is recorded: 0 and the disposed id are ignored. The
    // record holds paths, not ids.
    EXPECT_EQ(SystemSound::playedSounds(), std::vector<std::string> { path });
}

} // namespace
