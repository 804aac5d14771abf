/*
 * Checks resource bundles, first on a small bundle that the fixture writes into the test home and
 * finally on the app's own resources. Files and strings are looked for in the language folders in
 * order of preference, and strings may also come from a Base table. Tests compare paths with the
 * bundle's folder cut off. The main bundle is shared by the process, so the fixture clears its
 * path after each test.
 */
#include "Platform/Foundation/Bundle.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Testing/PlatformTest.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace platform {
namespace {

// A small bundle of its own in the test home.
class BundleTest : public testing::PlatformTest {
protected:
    void SetUp() override
    {
        // root_ is built from home(), which belongs to the base fixture, so the base is set up
        // first.
        PlatformTest::SetUp();
        root_ = home() + "/Test.bundle";
        Value info = Value::dictionary({ { "CFBundleIdentifier", "com.example.test" },
            { "CFBundleShortVersionString", "2.3.4" }, { "Numbers", Value::array({ 1, 2 }) } });
        put("Info.plist", stringFromData(PropertyList::write(info)));
        // Each file holds its own relative path as contents. The set has images with and without
        // an @2x variant, an @2x file that is no image, a name without an extension, and texts in
        // both languages or in English alone.
        for (const char* file : { "images/icon.png", "images/icon@2x.png", "images/logo.png",
                 "images/readme.txt", "data.json", "data@2x.json", "plain", "zh-Hans.lproj/hello.txt",
                 "en.lproj/hello.txt", "en.lproj/only-en.txt", "KVMPay.bundle/images/back.png" })
            put(file, file);
        // The keys are spread so that each step of a lookup has one of its own: Ok is only in
        // Chinese, both is in both languages, en-only is only in English and base-only is only in
        // Base.
        put("zh-Hans.lproj/Localizable.strings", "\"Ok\" = \"确定\";\n\"both\" = \"中文\";\n");
        put("en.lproj/Localizable.strings", "\"both\" = \"English\";\n\"en-only\" = \"Only English\";\n");
        put("Base.lproj/Localizable.strings", "\"base-only\" = \"From Base\";\n");
        put("en.lproj/Errors.strings", "\"system-error\" = \"System error\";\n");
        put("zh-Hans.lproj/Broken.strings", "\"never closed = \"x\";\n");
    }
    void TearDown() override
    {
        Bundle::setMainPath("");
        PlatformTest::TearDown();
    }
    // Creates the file's folder before writing the file. A failing ASSERT in here returns from put
    // alone, so the failure is recorded but the caller carries on.
    void put(const std::string& relative, const std::string& contents)
    {
        std::string path = root_ + "/" + relative;
        ASSERT_TRUE(FileManager::createDirectory(FileManager::directoryOf(path)));
        ASSERT_TRUE(FileManager::writeAtomically(path, std::string_view(contents)));
    }
    // rfind with position 0 matches only at the start of the path, so root_/data.json becomes
    // data.json, while a path outside the bundle comes back whole and is recognisable in a failure
    // message.
    std::string relative(const std::string& path) const
    {
        return path.rfind(root_ + "/", 0) == 0 ? path.substr(root_.size() + 1) : path;
    }
    std::string root_;
};

TEST_F(BundleTest, InfoDictionaryComesFromInfoPlist)
{
    Bundle bundle(root_);
    EXPECT_EQ(bundle.bundlePath(), root_);
    EXPECT_EQ(bundle.resourcePath(), root_);
    EXPECT_EQ(bundle.bundleIdentifier(), "com.example.test");
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleShortVersionString").string(), "2.3.4");
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("Numbers"), Value::array({ 1, 2 }));
    EXPECT_TRUE(bundle.objectForInfoDictionaryKey("Missing").isNull());
    // The three entries are the identifier, the version and Numbers, all written by SetUp.
    EXPECT_EQ(bundle.infoDictionary().size(), 3u);
}

TEST_F(BundleTest, WithoutAReadableInfoPlistTheDictionaryIsEmpty)
{
    put("Info.plist", "garbage");
    Bundle garbage(root_);
    // An unreadable file gives an empty dictionary, not a null value, so keys can still be looked
    // up.
    EXPECT_TRUE(garbage.infoDictionary().isDictionary());
    EXPECT_EQ(garbage.infoDictionary().size(), 0u);
    EXPECT_EQ(garbage.bundleIdentifier(), "");

    Bundle none(root_ + "/images");
    EXPECT_EQ(none.infoDictionary().size(), 0u);
}

TEST_F(BundleTest, FindsResourcesByNameTypeAndSubfolder)
{
    Bundle bundle(root_);
    struct Case {
        std::string name, type, subdirectory, expected;
    };
    // The type may have a leading dot or be part of the name, and so may the folder. Subfolders
    // aren't searched unless named: logo is found with images and not without it. The path
    // ../Test.bundle/data would lead back to a file that exists, so its refusal comes from the
    // climb out of the bundle and not from a missing file.
    const std::vector<Case> cases {
        { "data", "json", "", "data.json" },
        { "data.json", "", "", "data.json" },
        { "data", ".json", "", "data.json" },
        { "plain", "", "", "plain" },
        { "logo", "png", "images", "images/logo.png" },
        { "images/logo", "png", "", "images/logo.png" },
        { "readme.txt", "", "images", "images/readme.txt" },
        { "KVMPay", "bundle", "", "KVMPay.bundle" },
        { "back", "png", "KVMPay.bundle/images", "KVMPay.bundle/images/back.png" },
        // Localized resources: the first preferred language that has it, then the others.
        { "hello", "txt", "", "zh-Hans.lproj/hello.txt" },
        { "only-en", "txt", "", "en.lproj/only-en.txt" },
        // Nothing there, or outside the bundle.
        { "missing", "png", "", "" },
        { "logo", "png", "", "" },
        { "", "png", "", "" },
        { "../Test.bundle/data", "json", "", "" },
        { "data", "json", "../Test.bundle", "" },
        { "Info", "plist", "/", "" },
    };
    for (const Case& c : cases) {
        std::string found = bundle.pathForResource(c.name, c.type, c.subdirectory);
        EXPECT_EQ(c.expected.empty() ? found : relative(found), c.expected)
            << c.name << " / " << c.type << " / " << c.subdirectory;
    }
}

TEST_F(BundleTest, ImagesPreferTheDoubleScaleVariant)
{
    Bundle bundle(root_);
    EXPECT_EQ(relative(bundle.pathForResource("icon", "png", "images")), "images/icon@2x.png");
    EXPECT_EQ(relative(bundle.pathForResource("icon.png", "", "images")), "images/icon@2x.png");
    EXPECT_EQ(relative(bundle.pathForResource("icon@2x", "png", "images")), "images/icon@2x.png");
    EXPECT_EQ(relative(bundle.pathForResource("logo", "png", "images")), "images/logo.png")
        << "no variant: the plain file";
    EXPECT_EQ(relative(bundle.pathForResource("data", "json")), "data.json") << "only images have variants";
}

TEST_F(BundleTest, ListsResourcesOfATypeSorted)
{
    Bundle bundle(root_);
    std::vector<std::string> images;
    for (const auto& path : bundle.pathsForResources("png", "images"))
        images.push_back(relative(path));
    // Unlike a lookup by name, a listing keeps both scales of icon.
    EXPECT_EQ(
        images, (std::vector<std::string> { "images/icon.png", "images/icon@2x.png", "images/logo.png" }));

    std::vector<std::string> texts;
    for (const auto& path : bundle.pathsForResources("txt"))
        texts.push_back(relative(path));
    // The Chinese folder comes before the English one, so the order of languages outranks the
    // alphabet here. readme.txt is left out because it lies in images.
    EXPECT_EQ(texts, (std::vector<std::string> { "zh-Hans.lproj/hello.txt", "en.lproj/only-en.txt" }))
        << "localized files join the list; the first language holding a name wins";
    EXPECT_TRUE(bundle.pathsForResources("png", "nowhere").empty());
    EXPECT_TRUE(bundle.pathsForResources("png", "../..").empty());
}

TEST_F(BundleTest, LocalizedStringsFollowTheLanguagesThenFallBack)
{
    Bundle bundle(root_);
    // A fresh bundle prefers Chinese, then English; the lookups before setPreferredLocalizations
    // rest on this order.
    EXPECT_EQ(bundle.preferredLocalizations(), (std::vector<std::string> { "zh-Hans", "en" }));
    EXPECT_EQ(bundle.localizedString("Ok"), "确定");
    EXPECT_EQ(bundle.localizedString("both"), "中文");
    EXPECT_EQ(bundle.localizedString("en-only"), "Only English");
    EXPECT_EQ(bundle.localizedString("base-only"), "From Base");
    EXPECT_EQ(bundle.localizedString("unknown"), "unknown");
    EXPECT_EQ(bundle.localizedString("unknown", "given value"), "given value");
    EXPECT_EQ(bundle.localizedString("Ok", "given value"), "确定");
    // The Errors table exists only in English, so this lookup has to pass over Chinese first.
    EXPECT_EQ(bundle.localizedString("system-error", "", "Errors"), "System error");
    EXPECT_EQ(bundle.localizedString("Ok", "", "Errors"), "Ok") << "tables are separate";
    EXPECT_EQ(bundle.localizedString("x", "", "NoSuchTable"), "x");
    EXPECT_EQ(bundle.localizedString("x", "", "../Localizable"), "x");

    bundle.setPreferredLocalizations({ "en" });
    EXPECT_EQ(bundle.localizedString("both"), "English");
    // With Chinese off the list, no table consulted has Ok, and the key itself comes back.
    EXPECT_EQ(bundle.localizedString("Ok"), "Ok");
}

TEST_F(BundleTest, ABrokenTableAnswersTheFallback)
{
    Bundle bundle(root_);
    EXPECT_EQ(bundle.localizedString("never closed", "fallback", "Broken"), "fallback");
}

TEST_F(BundleTest, WithPathNeedsAFolder)
{
    EXPECT_EQ(Bundle::withPath(root_ + "/absent"), nullptr);
    EXPECT_EQ(Bundle::withPath(root_ + "/data.json"), nullptr);
    auto inner = Bundle::withPath(Bundle(root_).pathForResource("KVMPay", "bundle"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(relative(inner->pathForResource("back", "png", "images")), "KVMPay.bundle/images/back.png");
}

TEST_F(BundleTest, TheMainBundleFollowsTheSettingThenTheEnvironment)
{
    Bundle::setMainPath(root_);
    EXPECT_EQ(Bundle::main().bundlePath(), root_);
    EXPECT_EQ(Bundle::main().bundleIdentifier(), "com.example.test");

    const char* saved = std::getenv("WALLET_RESOURCES_DIR");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    std::string previous = saved ? saved : "";
    ::setenv("WALLET_RESOURCES_DIR", (root_ + "/KVMPay.bundle").c_str(), 1);
    Bundle::setMainPath("");
    EXPECT_EQ(Bundle::main().bundlePath(), root_ + "/KVMPay.bundle");
    EXPECT_EQ(Bundle::main().bundleIdentifier(), "") << "what was read from the earlier folder is dropped";
    // A variable that was absent is removed again, since getenv tells an unset variable from an
    // empty one.
    if (saved)
        ::setenv("WALLET_RESOURCES_DIR", previous.c_str(), 1);
    else
        ::unsetenv("WALLET_RESOURCES_DIR");
}

TEST_F(BundleTest, TheAppsOwnResources)
{
    // Unquoted, the name is a compile-time constant and not the environment variable that the test
    // above changes. The values expected below have to be kept in step with the app's own
    // Info.plist and string tables.
    Bundle::setMainPath(WALLET_RESOURCES_DIR);
    Bundle& main = Bundle::main();
    EXPECT_EQ(main.objectForInfoDictionaryKey("CFBundleShortVersionString").string(), "0.1.0");
    EXPECT_EQ(main.objectForInfoDictionaryKey("CFBundleVersion").string(), "1");
    EXPECT_EQ(main.bundleIdentifier(), "com.wallet.client");
    EXPECT_EQ(main.objectForInfoDictionaryKey("CFBundleName").string(), "Wallet");
    EXPECT_EQ(main.objectForInfoDictionaryKey("CFBundleExecutable").string(), "WalletHost");
    EXPECT_EQ(main.localizedString("Ok"), "确定");
    EXPECT_EQ(main.localizedString("Loading..."), "加载中...");
    EXPECT_EQ(main.localizedString("system-info"), "提示");
    EXPECT_EQ(main.localizedString("system-error"), "系统错误");
    EXPECT_EQ(main.localizedString("NotReachable"), "网络不可用，请检查网络设置");
}

} // namespace
} // namespace platform
