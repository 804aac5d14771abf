/*
 * Turns small layout documents into floors, modules and elements and checks the result, then
 * checks which host addresses the page settings accept. The parameterized suite parses a JSON
 * list, wraps it as a document's data, runs it through KVHomeFloorDTO::floorsFromLayout and
 * compares a one-line summary of the tree with the expected text. The record test fills single
 * elements from dictionaries and looks up module codes. The settings are static and outlive a
 * test, so an image host is set before picture addresses are built and the settings are reset
 * afterwards.
 */
#include "Platform/Foundation/Value.h"
#include "Src/HomePage/Model/KVElementDTO.h"
#include "Src/HomePage/Model/KVHomeFloorDTO.h"
#include "Src/HomePage/Model/KVHomeModuleDTO.h"
#include "Src/HomePage/Model/KVHomePageSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Value;

// A floor list in one line: floors in brackets, modules by code, elements by kind (T text, P product,
// I picture), title, link kind and a corner picture after "*".
std::string floorSummary(const std::vector<std::shared_ptr<KVHomeFloorDTO>>& floors)
{
    std::string out;
    for (const auto& floor : floors) {
        out += "[";
        for (std::size_t m = 0; m < floor->moduleDtoArr.size(); ++m) {
            const auto& module = floor->moduleDtoArr[m];
            // The separator goes between modules, not after the last. A module without a code
            // prints as an empty name before the colon, which is how the nocode entry gives
            // ":T(nocode/0)".
            out += (m ? " " : "") + module->modelFullCode + ":";
            for (std::size_t e = 0; e < module->elementInfoArr.size(); ++e) {
                const auto& element = module->elementInfoArr[e];
                const char* kind = std::dynamic_pointer_cast<KVImageElementDTO>(element) ? "I"
                    : std::dynamic_pointer_cast<KVProductElementDTO>(element)            ? "P"
                                                                                         : "T";
                // The std::string wrapper makes the sum a string join; two character pointers
                // cannot be added. A title that is not set prints as "-", so it differs from an
                // empty one, which prints nothing.
                out += std::string(e ? "," : "") + kind + "(" + element->title.value_or("-") + "/"
                    + std::to_string(element->linkType);
                // The address is printed only with the flag up, so a summary without "*" says that
                // isShowCorner is false, not that cornerImageUrl is empty.
                if (auto picture = std::dynamic_pointer_cast<KVImageElementDTO>(element);
                    picture && picture->isShowCorner)
                    out += "*" + picture->cornerImageUrl.value_or("");
                out += ")";
            }
        }
        out += "]";
    }
    return out;
}

struct FloorCase {
    // Becomes the last part of the test's name through the lambda at the end of the suite, so it
    // must be unique and hold no spaces or punctuation.
    const char* name;
    const char* data; // the document's "data"
    const char* floors;
};

class FloorLayoutTest : public ::testing::TestWithParam<FloorCase> {
protected:
    void SetUp() override { ASSERT_TRUE(KVHomePageSettings::setImageHostBaseURL("https://img.example")); }
    void TearDown() override { KVHomePageSettings::reset(); }
};

TEST_P(FloorLayoutTest, AssemblesTheFloorsByTheRule)
{
    const auto& param = GetParam();
    auto data = Value::fromJSON(param.data);
    ASSERT_TRUE(data) << param.data;
    Value document = Value::dictionary({ { "code", "1" }, { "version", 3 }, { "data", *data } });
    EXPECT_EQ(floorSummary(KVHomeFloorDTO::floorsFromLayout(document)), param.floors);
}

constexpr const char* kTitled
    = R"({"modelFullCode":"toptitledetail","elementType":0,"tag":[{"elementName":"精选","linkType":4}]})";

// A toptitledetail entry opens a floor even when it adds no module, so three of them with no
// usable title give "[][][]". Numbers may come as text: linkType "100" reads as 100 and
// elementType "2" as a picture. A missing linkType reads as 0. In the corner case c0 has no
// picture before it and is dropped, c1 goes to A, the plain string is skipped, and c2 goes to B.
// Product entries keep their count but no title, and print 13 even where linkType is 4.
INSTANTIATE_TEST_SUITE_P(Documents, FloorLayoutTest,
    ::testing::Values(FloorCase { "PageCodeSkippedAndModulesBeforeTheFirstFloorDropped",
                          R"([{"modelFullCode":"pageCode","elementType":0,"tag":[{"elementName":"x"}]},
                {"modelFullCode":"singleimage_m","elementType":2,"tag":[{"elementName":"early","picUrl":"/e.png"}]},
                {"modelFullCode":"toptitledetail","elementType":0,"tag":[{"elementName":"精选","linkType":4}]},
                {"modelFullCode":"singleimage_m","elementType":2,"tag":[{"elementName":"a","picUrl":"/a.png","linkType":"100"}]}])",
                          "[toptitledetail:T(精选/4) singleimage_m:I(a/100)]" },
        FloorCase { "NoTitleFloorHasNoHeaderButKeepsItsModules",
            R"([{"modelFullCode":"toptitledetail","elementType":0,"tag":[{"elementName":"FloorNoTitle"}]},
                {"modelFullCode":"singletextdetail","elementType":0,"tag":[{"elementName":"t"}]}])",
            "[singletextdetail:T(t/0)]" },
        FloorCase { "TitleWithoutElementsAndEmptyNoTitleFloorsStay",
            R"([{"modelFullCode":"toptitledetail","elementType":0,"tag":[]},
                {"modelFullCode":"toptitledetail","elementType":7,"tag":[{"elementName":"x"}]},
                {"modelFullCode":"toptitledetail","elementType":0,"tag":[{"elementName":"FloorNoTitle"}]}])",
            "[][][]" },
        FloorCase { "UnknownElementTypeAndEmptyTagsAreDropped",
            R"([{"modelFullCode":"toptitledetail","elementType":0,"tag":[{"elementName":"精选","linkType":4}]},
                {"modelFullCode":"threeimage_d","elementType":3,"tag":[{"elementName":"x"}]},
                {"modelFullCode":"threeimage_d","elementType":2,"tag":[]},
                {"modelFullCode":"threeimage_d","elementType":2,"tag":"none"},
                {"elementType":0,"tag":[{"elementName":"nocode"}]}])",
            "[toptitledetail:T(精选/4) :T(nocode/0)]" },
        FloorCase { "CornerEntriesMarkThePictureBeforeAndAFirstOneIsDropped",
            R"([{"modelFullCode":"toptitledetail","elementType":0,"tag":[{"elementName":"精选","linkType":4}]},
                {"modelFullCode":"l1r1limgrimg_d","elementType":"2","tag":[
                  {"productSpecialFlag":"cornerimage","picUrl":"/c0.png"},
                  {"elementName":"A","picUrl":"/a.png","linkType":4},
                  {"productSpecialFlag":"cornerimage","picUrl":"/c1.png"},
                  "not an object",
                  {"elementName":"B","picUrl":"/b.png"},
                  {"productSpecialFlag":"cornerimage","picUrl":"/c2.png"}]}])",
            "[toptitledetail:T(精选/4) "
            "l1r1limgrimg_d:I(A/4*https://img.example/c1.png),I(B/0*https://img.example/c2.png)]" },
        FloorCase { "ProductElementsReadNothingButCount",
            R"([{"modelFullCode":"toptitledetail","elementType":0,"tag":[{"elementName":"精选","linkType":4}]},
                {"modelFullCode":"threeimage_d","elementType":1,"tag":[{"elementName":"p","linkType":4},{},{"x":1}]}])",
            "[toptitledetail:T(精选/4) threeimage_d:P(-/13),P(-/13),P(-/13)]" },
        FloorCase { "ModulesJoinTheLastFloor",
            R"([{"modelFullCode":"toptitledetail","elementType":0,"tag":[{"elementName":"one"}]},
                {"modelFullCode":"toptitledetail","elementType":0,"tag":[{"elementName":"two"}]},
                {"modelFullCode":"l1r1ltextrtext_d","elementType":0,"tag":[{"elementName":"a"},{"elementName":"b"}]}])",
            "[toptitledetail:T(one/0)][toptitledetail:T(two/0) l1r1ltextrtext_d:T(a/0),T(b/0)]" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FloorLayoutRecordTest, ElementsKeepWhatTheyRead)
{
    ASSERT_TRUE(KVHomePageSettings::setImageHostBaseURL("https://img.example/"));
    // The closing slash is gone when the host is read back, so joining a path that starts with one
    // gives a single slash.
    EXPECT_EQ(KVHomePageSettings::imageHostBaseURL(), "https://img.example");
    KVImageElementDTO picture;
    EXPECT_EQ(picture.linkType, KVElementDTO::kLinkTypeNone);
    EXPECT_FALSE(picture.title);
    // linkType and elementType are absent here and trickPoint is a number, so the checks below
    // cover missing keys and a number stored as text.
    picture.encodeFromDictionary(Value::dictionary(
        { { "elementName", " 标题 " }, { "elementDesc", "" }, { "color", "#FF0000" }, { "linkUrl", "zz" },
            { "trickPoint", 81001 }, { "picUrl", "/p/x.png" }, { "productSpecialFlag", "hot" } }));
    EXPECT_EQ(picture.title, " 标题 ") << "stored as it came";
    EXPECT_EQ(picture.subTitle, "");
    EXPECT_EQ(picture.textColorStr, "#FF0000");
    EXPECT_EQ(picture.linkType, 0) << "read without linkType";
    EXPECT_EQ(picture.linkContent, "zz");
    EXPECT_EQ(picture.trickPoint, "81001");
    // For a picture, a productSpecialFlag of "hot" lands in thirdTitle and does not raise the
    // corner flag checked below.
    EXPECT_EQ(picture.thirdTitle, "hot");
    EXPECT_EQ(picture.imageUrl, "https://img.example/p/x.png");
    EXPECT_FALSE(picture.isShowCorner);
    EXPECT_EQ(picture.elementType, 0);
    // A text element has no picture fields to fill.
    KVTextElementDTO text;
    text.encodeFromDictionary(Value::dictionary({ { "productSpecialFlag", "hot" }, { "linkType", "100" } }));
    EXPECT_FALSE(text.thirdTitle);
    EXPECT_EQ(text.linkType, 100);
    // The cell table.
    EXPECT_EQ(KVHomeModuleDTO::cellKindForCode("left1right2_d").cellClassName, "KVFloor1TableViewCell");
    EXPECT_EQ(KVHomeModuleDTO::cellKindForCode("l1r2ltextrimg_d").minimumElements, 4u);
    // An unknown code still returns an entry, and its empty class name is the sign that no cell
    // fits.
    EXPECT_TRUE(KVHomeModuleDTO::cellKindForCode("nosuchkind").cellClassName.empty());
    // A document whose data is not a list has no floors.
    EXPECT_TRUE(KVHomeFloorDTO::floorsFromLayout(Value::dictionary({ { "data", "x" } })).empty());
    KVHomePageSettings::reset();
}

} // namespace

namespace {

TEST(HomePageSettingsTest, ServerHostsAreHttpsUnlessPlainHttpIsAllowedOnPurpose)
{
    KVHomePageSettings::reset();
    const std::string before = KVHomePageSettings::contentHostBaseURL();
    // Searching from the right with a start of 0 can match at the front only, which makes this a
    // starts-with test.
    EXPECT_EQ(before.rfind("https://", 0), 0u);
    EXPECT_FALSE(KVHomePageSettings::setContentHostBaseURL("http://content.example"));
    EXPECT_FALSE(KVHomePageSettings::setImageHostBaseURL("ftp://img.example"));
    EXPECT_FALSE(KVHomePageSettings::setBazaroGuideURL("http://t.example/guide"));
    EXPECT_EQ(KVHomePageSettings::contentHostBaseURL(), before) << "a refused address keeps the one before";
    ASSERT_TRUE(KVHomePageSettings::setContentHostBaseURL("https://content.example"));
    // Content and image hosts are kept in opposite forms, one with a closing slash and the other
    // without, so code that joins a path must know which it has.
    EXPECT_EQ(KVHomePageSettings::contentHostBaseURL(), "https://content.example/") << "ends in a slash";
    // Affects the setters called after it: the plain http content host refused above is taken now.
    KVHomePageSettings::setAllowsPlainHTTP(true);
    EXPECT_TRUE(KVHomePageSettings::setContentHostBaseURL("http://content.example/"));
    EXPECT_TRUE(KVHomePageSettings::setImageHostBaseURL("http://img.example//"));
    EXPECT_EQ(KVHomePageSettings::imageHostBaseURL(), "http://img.example");
    EXPECT_FALSE(KVHomePageSettings::setBazaroGuideURL("http://t.example/guide")) << "the guide stays https";
    KVHomePageSettings::reset();
    // reset also withdraws the permission for plain http, so it cannot carry over into the next
    // test.
    EXPECT_FALSE(KVHomePageSettings::allowsPlainHTTP());
}

} // namespace
