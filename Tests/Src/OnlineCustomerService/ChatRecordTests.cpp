// The chat's records and rules without the server: the session record's filling, the decoding of received
// messages, the text length rule, the queue notice's styling and the bubbles' and sheets' sizes.

#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/OnlineCustomerService/Controller/KVArtificialServiceViewController.h"
#include "Src/OnlineCustomerService/Model/KVOSSessionDTO.h"
#include "Src/OnlineCustomerService/Model/KVOnlineMessageDTO.h"
#include "Src/OnlineCustomerService/Model/OnlineServiceEmojiTable.h"
#include "Src/OnlineCustomerService/Model/OnlineServiceReviceMessageDTO.h"
#include "Src/OnlineCustomerService/Model/OnlineServiceSessionStatusInfo.h"
#include "Src/OnlineCustomerService/View/KVEmojiBubbleView.h"
#include "Src/OnlineCustomerService/View/KVImageBubbleView.h"
#include "Src/OnlineCustomerService/View/KVOlineServiceOpinionView.h"
#include "Src/OnlineCustomerService/View/KVTextBubbleView.h"
#include "Src/OnlineCustomerService/View/RBPhotoView.h"
#include "Platform/UI/Screen.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using platform::Value;

// Most tests here call a static function, or fill one record or view, and compare the result with
// fixed numbers, often by looping over a table of cases whose input is printed on failure. Two
// records, OnlineServiceSessionStatusInfo and KVOSSessionDTO, are single shared instances, so what
// one test writes to them stays for the next. The photo view test also sets the main screen's
// scale and moves the test clock so that its animated zoom can finish.
class ChatRecordTest : public platform::testing::PlatformTest { };

TEST_F(ChatRecordTest, TheSessionRecordDerivesItsStatusAndKeepsItsOwnWelcome)
{
    // The loop below writes each case over the one before in this shared record, so the checks
    // after it see the last case, "c1".
    auto& state = OnlineServiceSessionStatusInfo::sharedStatusInfo();
    struct Case {
        const char* chatId;
        const char* waitQueueId;
        long status;
    };
    // The status follows from two ids: a chat id gives 2, otherwise a queue id gives 1, and
    // neither gives 0. The last case has both, which shows that the chat id wins.
    for (const Case& c : { Case { "", "3", 1 }, Case { "", "", 0 }, Case { "c1", "3", 2 } }) {
        state.encodeFromDictionary(
            Value::dictionary({ { "chatId", c.chatId }, { "waitQueueId", c.waitQueueId },
                { "customerId", "a7" }, { "nickName", "小美" }, { "greeting", "server greeting" },
                { "usermsg", "hi" }, { "warnTime", 60 }, { "endTime", "-1" } }));
        EXPECT_EQ(state.status(), c.status) << c.chatId << "/" << c.waitQueueId;
    }
    // The dictionary did carry a greeting, but the getter still answers with the constant. The
    // single customerId entry feeds both to() and customerId().
    EXPECT_EQ(state.greeting(), OnlineServiceSessionStatusInfo::kWelcomeText);
    EXPECT_EQ(state.to(), "a7");
    EXPECT_EQ(state.customerId(), "a7");
    EXPECT_EQ(state.waringTime(), "60") << "a number is read as its text";
    // A reset ends the chat, clearing the ids that make up the status, but it is not a full wipe
    // of the record.
    state.resetData();
    EXPECT_EQ(state.status(), 0);
    EXPECT_TRUE(state.chatId().empty());
    EXPECT_TRUE(state.to().empty());
    EXPECT_EQ(state.nickName(), "小美") << "names and idle settings outlive a reset";
    EXPECT_EQ(state.usermsg(), "hi");
    // An absent key empties its field.
    state.encodeFromDictionary(Value::dictionary({ { "chatId", "c2" } }));
    // Filling replaces and does not merge: a dictionary holding just a chat id wipes the nickname
    // that survived the reset.
    EXPECT_TRUE(state.nickName().empty());
    EXPECT_EQ(&state, &OnlineServiceSessionStatusInfo::sharedStatusInfo());
}

TEST_F(ChatRecordTest, TheSecondSessionRecordIsOneSharedInstanceStartingAtStateZero)
{
    auto& record = KVOSSessionDTO::sharedManager();
    EXPECT_EQ(&record, &KVOSSessionDTO::sharedManager());
    // The zero and empty values hold as long as nothing earlier in the process has filled this
    // shared record.
    EXPECT_EQ(record.sessionState(), 0);
    EXPECT_TRUE(record.waitQueueNum().empty());
    EXPECT_TRUE(record.sessionMsgs().empty());
    EXPECT_TRUE(record.waitSendMsgs().empty());
    std::string number = "3";
    record.setWaitQueueNum(number);
    number = "9";
    EXPECT_EQ(record.waitQueueNum(), "3") << "the queue number is a copy";
    record.waitSendMsgs().push_back(Value("您好"));
    // The list is handed out by reference, so an entry pushed through one access is there on the
    // next.
    EXPECT_EQ(KVOSSessionDTO::sharedManager().waitSendMsgs().size(), 1u);
    // The instance outlives the test, so the list and the number are emptied again for whoever
    // uses it next.
    record.waitSendMsgs().clear();
    record.setWaitQueueNum("");
}

TEST_F(ChatRecordTest, ReceivedTextsTurnIntoEmojiOnlyForAWholeCodeOfTheTable)
{
    const std::string smile = OnlineServiceEmojiTable::codeForName("001");
    // An empty code would turn the first two cases into plain empty texts, so the test stops here.
    ASSERT_FALSE(smile.empty());
    struct Case {
        Value entry;
        int type;
        const char* content;
    };
    // The incoming msgType is text and the record's is a number of its own: "100" and "110" become
    // 1 for an emoji, with the content replaced by its name, or 2 for text, while "101" becomes 0
    // and keeps its address. A lone "[" and a bracketed word outside the table stay text, and a
    // missing content reads as empty text.
    const Case cases[] = {
        { Value::dictionary({ { "msgType", "100" }, { "msgCentent", smile } }), 1, "001" },
        { Value::dictionary({ { "msgType", "110" }, { "msgCentent", smile } }), 1, "001" },
        { Value::dictionary({ { "msgType", "100" }, { "msgCentent", "[不在表里]" } }), 2, "[不在表里]" },
        { Value::dictionary({ { "msgType", "100" }, { "msgCentent", "[" } }), 2, "[" },
        { Value::dictionary({ { "msgType", "110" }, { "msgCentent", "你好" } }), 2, "你好" },
        { Value::dictionary({ { "msgType", "100" } }), 2, "" },
        { Value::dictionary({ { "msgType", "101" }, { "msgCentent", "https://h/p.jpg" } }), 0,
            "https://h/p.jpg" },
    };
    for (const auto& c : cases) {
        auto record = CommonDTO::dtoFromDic<OnlineServiceReviceMessageDTO>(c.entry);
        EXPECT_EQ(record->msgType, c.type) << c.entry.toJSON();
        EXPECT_EQ(record->msgContent, c.content) << c.entry.toJSON();
    }
}

TEST_F(ChatRecordTest, TheEmojiTableHoldsSixtyTwoNamesWithUniqueBracketedCodes)
{
    const auto& table = OnlineServiceEmojiTable::table().dictionaryItems();
    ASSERT_EQ(table.size(), 62u);
    // A set drops duplicates, so its size equals the table's just when no two names share a code.
    std::set<std::string> codes;
    for (const auto& [name, code] : table) {
        ASSERT_TRUE(code.isString());
        EXPECT_EQ(code.string().front(), '[');
        EXPECT_EQ(code.string().back(), ']');
        codes.insert(code.string());
        // The lookup by code must lead back to the same name, which would fail for one of two
        // names sharing a code.
        EXPECT_EQ(OnlineServiceReviceMessageDTO::getEmojiNameByCode(code.string()), name);
    }
    EXPECT_EQ(codes.size(), 62u);
    EXPECT_FALSE(table.contains("007")) << "the keyboard has no 007";
    EXPECT_TRUE(table.contains("063"));
}

TEST_F(ChatRecordTest, EveryEmojiHasItsAnimatedPictureAndTheBubbleShowsIt)
{
    std::set<std::string> seen;
    for (const auto& [name, code] : OnlineServiceEmojiTable::table().dictionaryItems()) {
        auto picture = platform::gfx::Image::imageNamed(name + ".gif");
        ASSERT_TRUE(picture) << name;
        // This must stop the test on failure, because both frames are indexed below.
        ASSERT_EQ(picture->images().size(), 2u) << name;
        EXPECT_EQ(picture->size(), platform::gfx::Size(32, 32)) << name;
        EXPECT_GT(picture->duration(), 0) << name;
        EXPECT_NE(picture->images()[0]->pngData(), picture->images()[1]->pngData())
            << name << ": the frames differ";
        // The first frame's PNG bytes serve as the set's key. The length is passed explicitly
        // because PNG data contains zero bytes, which would cut a C string short.
        seen.insert(std::string(reinterpret_cast<const char*>(picture->images()[0]->pngData().data()),
            picture->images()[0]->pngData().size()));
    }
    EXPECT_EQ(seen.size(), 62u) << "no two emoji look the same";
    auto bubble = KVEmojiBubbleView::initWithBubbleView();
    bubble->startGifAnimate("017");
    EXPECT_EQ(bubble->gifImageView()->image(), platform::gfx::Image::imageNamed("017.gif"));
    EXPECT_TRUE(bubble->codeLabel()->text().empty());
    // A name without a picture falls back to its code.
    bubble->startGifAnimate("007");
    // The bubble was still holding the picture of "017", so this also shows that the old picture
    // is dropped.
    EXPECT_FALSE(bubble->gifImageView()->image());
}

TEST_F(ChatRecordTest, APhotoViewFitsItsPictureAndADoubleTapZoomsInAndBack)
{
    platform::ui::Screen::mainScreen().setScale(2);
    auto view = RBPhotoView::initWithFrame(platform::gfx::Rect(0, 0, 320, 568));
    // Wider than the view: fitted to its width, centred, zoomable up to the screen's pixels.
    view->setMyImage(platform::gfx::Image::imageWithColor(platform::gfx::Color(0.2, 0.4, 0.8), { 640, 480 }));
    // The width decides the fit: 320 / 640 = 0.5. The height becomes 480 * 0.5 = 240, and centring
    // it leaves (568 - 240) / 2 = 164 above it.
    EXPECT_DOUBLE_EQ(view->minimumZoomScale(), 0.5);
    EXPECT_DOUBLE_EQ(view->maximumZoomScale(), 1);
    EXPECT_DOUBLE_EQ(view->zoomScale(), 0.5);
    EXPECT_EQ(view->imageView()->frame(), platform::gfx::Rect(0, 164, 320, 240));
    view->handleDoubleTap({ 160, 284 });
    // The zoom moves there animated.
    advance(1);
    runMainUntilIdle();
    EXPECT_DOUBLE_EQ(view->zoomScale(), 1);
    EXPECT_EQ(view->imageView()->frame().size, platform::gfx::Size(640, 480));
    // At zoom 0.5 the tap at x 160 hits picture point 320. At zoom 1 that point stays at view x
    // 160 if the offset is 320 - 160 = 160.
    EXPECT_DOUBLE_EQ(view->contentOffset().x, 160) << "the tapped point stays in the middle";
    view->handleDoubleTap({ 320, 284 });
    advance(1);
    runMainUntilIdle();
    EXPECT_DOUBLE_EQ(view->zoomScale(), 0.5);
    EXPECT_DOUBLE_EQ(view->contentOffset().x, 0);
    EXPECT_EQ(view->imageView()->frame(), platform::gfx::Rect(0, 164, 320, 240));
    // Narrower than the view: never enlarged, its minimum zoom stays 1.
    view->setMyImage(platform::gfx::Image::imageWithColor(platform::gfx::Color(0.2, 0.4, 0.8), { 100, 50 }));
    // Filling the width would take a zoom of 320 / 100 = 3.2, so the fit is capped at 1.
    EXPECT_DOUBLE_EQ(view->minimumZoomScale(), 1);
    // A picture taller than the view starts at the top.
    view->setMyImage(
        platform::gfx::Image::imageWithColor(platform::gfx::Color(0.2, 0.4, 0.8), { 320, 1000 }));
    // Centring a height of 1000 in 568 would give an origin of -216 and put the picture's top out
    // of scrolling reach.
    EXPECT_EQ(view->imageView()->frame().origin.y, 0);
}

TEST_F(ChatRecordTest, TextLengthCountsWideCharactersDouble)
{
    auto repeat = [](const std::string& unit, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += unit;
        return text;
    };
    struct Case {
        std::string text;
        long length;
    };
    // A wide character counts two, a narrow one counts one, and half the sum is rounded up. "abc"
    // with 199 wide ones gives (3 + 398) / 2 = 200.5, so 201, and a single "a" gives 1. The pairs
    // of 200 and 201 pin both sides of that step.
    for (const Case& c : { Case { repeat("好", 200), 200 }, Case { repeat("好", 201), 201 },
             Case { repeat("a", 400), 200 }, Case { repeat("a", 401), 201 },
             Case { "abc" + repeat("好", 199), 201 }, Case { "", 0 }, Case { "a", 1 } })
        EXPECT_EQ(KVArtificialServiceViewController::unicodeLengthOfString(c.text), c.length)
            << c.text.size();
}

TEST_F(ChatRecordTest, TheQueueNoticeSetsTheNumberApart)
{
    const auto text = KVArtificialServiceViewController::queueNoticeText("12");
    EXPECT_EQ(text.string(), "亲,当前咨询较多,您前面还有12人等待服务,客服MM马上就来,稍等哦...");
    // Each of the fourteen characters before the number takes one UTF-16 unit; an index into the
    // UTF-8 bytes would be larger.
    const long at = 14; // UTF-16 index of "12"
    const auto number = text.attributesAtIndex(at);
    ASSERT_TRUE(number.font);
    EXPECT_EQ(number.font->pointSize(), 18);
    const auto before = text.attributesAtIndex(at - 1);
    ASSERT_TRUE(before.font);
    EXPECT_EQ(before.font->pointSize(), 15);
    // With no number nothing is enlarged, so the same index now falls on text of the ordinary
    // size.
    const auto plain = KVArtificialServiceViewController::queueNoticeText("");
    EXPECT_EQ(plain.attributesAtIndex(14).font->pointSize(), 15);
}

TEST_F(ChatRecordTest, BubbleAndSheetSizes)
{
    // The longer side is brought to 122 and the other follows in proportion: 150 * 122 / 300 = 61.
    // The upright picture below gives the same numbers swapped.
    EXPECT_EQ(KVImageBubbleView::imageByScalingSize(platform::gfx::Image::imageWithColor({}, { 300, 150 })),
        platform::gfx::Size(122, 61));
    EXPECT_EQ(KVImageBubbleView::getBubbleViewHeight(platform::gfx::Image::imageWithColor({}, { 300, 150 })),
        61 + 29);
    EXPECT_EQ(KVImageBubbleView::imageByScalingSize(platform::gfx::Image::imageWithColor({}, { 100, 200 })),
        platform::gfx::Size(61, 122));
    EXPECT_EQ(KVEmojiBubbleView::getBubbleViewHeight(), 99);
    const double one = KVTextBubbleView::getBubbleViewHeight("短", nullptr, false);
    // The run of 300 letters has no space to break at, so the wrapping has to split it inside the
    // word.
    const double many = KVTextBubbleView::getBubbleViewHeight(std::string(300, 'x') + " end", nullptr, false);
    EXPECT_EQ(one, KVTextBubbleView::textSizeForText("短").height + 25);
    EXPECT_GT(many, one) << "long text wraps to more lines";
    // The type selects the sheet's layout and height, and type 1 is the one of these three without
    // a good button.
    for (const auto& [type, height] :
        { std::pair { 0, 180.0 }, std::pair { 1, 153.0 }, std::pair { 2, 224.0 } }) {
        auto sheet = KVOlineServiceOpinionView::initWithType(type);
        ASSERT_TRUE(sheet->contentView());
        EXPECT_EQ(sheet->contentView()->frame().size.height, height);
        EXPECT_EQ(static_cast<bool>(sheet->goodButton()), type != 1);
    }
    EXPECT_FALSE(KVOlineServiceOpinionView::initWithType(5)->contentView()) << "only the backdrop";
}

TEST_F(ChatRecordTest, MarksShowOnOwnRowsOnly)
{
    struct Case {
        bool own;
        int status;
        bool sending;
        bool failed;
    };
    // On own rows status 0 shows the spinner, 1 shows neither mark and 2 shows the failure
    // picture. On the other side's rows the same 0 and 2 show nothing.
    for (const Case& c :
        { Case { true, 0, true, false }, Case { true, 1, false, false }, Case { true, 2, false, true },
            Case { false, 0, false, false }, Case { false, 2, false, false } }) {
        KVOnlineMessageDTO record;
        record.isFromMe = c.own;
        record.messageStatus = c.status;
        // A new bubble for each case keeps marks from carrying over; the status reaches it through
        // updateView, not through this call.
        auto bubble = KVTextBubbleView::initWithBubbleView("好的", c.own, nullptr, false, 1);
        bubble->updateView(record);
        EXPECT_EQ(!bubble->indicatorView()->isHidden(), c.sending) << c.own << c.status;
        EXPECT_EQ(!bubble->failImageView()->isHidden(), c.failed) << c.own << c.status;
    }
}

} // namespace
