#include "Src/OnlineCustomerService/Controller/KVArtificialServiceViewController.h"

#include "Platform/Device/Camera.h"
#include "Platform/Device/PhotoLibrary/PhotoLibrary.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/ImagePickerController.h"
#include "Src/NavigationController/KVAuthNavigationController.h"
#include "Src/OnlineCustomerService/Controller/DisplayPhotoListViewController.h"

#include "KVCommonLibs/KVFoundation/Additions/KVRemotePicture.h"
#include "KVCommonLibs/KVShared/TextInput/KVInputTextView.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLSessionTask.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/OnlineCustomerService/Model/KVOnlineMessageDTO.h"
#include "Src/OnlineCustomerService/Model/OnlineServiceEmojiTable.h"
#include "Src/OnlineCustomerService/Model/OnlineServiceReviceMessageDTO.h"
#include "Src/OnlineCustomerService/Model/OnlineServiceSessionStatusInfo.h"
#include "Src/OnlineCustomerService/Service/OnlineServiceIntelligentService.h"
#include "Src/OnlineCustomerService/View/KVChatBubbleParts.h"
#include "Src/OnlineCustomerService/View/KVEmojiBubbleView.h"
#include "Src/OnlineCustomerService/View/KVImageBubbleView.h"
#include "Src/OnlineCustomerService/View/KVSessionEndView.h"
#include "Src/OnlineCustomerService/View/KVTextBubbleView.h"
#include "Src/UIWebView/KVFeatureWebPages.h"
#include "Src/UIWebView/KVWebSettings.h"

#include <algorithm>
#include <cstdlib>

using platform::gfx::Rect;
using platform::ui::IndexPath;
using platform::ui::TableView;
using Service = OnlineServiceIntelligentService;

namespace {

OnlineServiceSessionStatusInfo& chatState()
{
    return OnlineServiceSessionStatusInfo::sharedStatusInfo();
}

bool chatTextPresent(const std::string& text)
{
    return !text.empty() && text != "null" && text != "(null)" && text != "<null>";
}

std::string chatCustomerNumber()
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    if (!user || !user->custNum())
        return {};
    return chatTextPresent(*user->custNum()) ? *user->custNum() : std::string();
}

std::string chatReplace(std::string text, const std::string& placeholder, const std::string& value)
{
    const auto at = text.find(placeholder);
    if (at != std::string::npos)
        text.replace(at, placeholder.size(), value);
    return text;
}

} // namespace

std::shared_ptr<KVArtificialServiceViewController> KVArtificialServiceViewController::create()
{
    return std::shared_ptr<KVArtificialServiceViewController>(new KVArtificialServiceViewController());
}

void KVArtificialServiceViewController::registerClass()
{
    KVPageClassRegistry::registerType<KVArtificialServiceViewController>(
        kClassName, "CommonViewController", [] { return create(); });
}

KVArtificialServiceViewController::KVArtificialServiceViewController()
{
    setTitle(kConnectingTitle);
}

KVArtificialServiceViewController::~KVArtificialServiceViewController()
{
    if (cometOperation_)
        cometOperation_->cancel();
}

std::weak_ptr<KVArtificialServiceViewController> KVArtificialServiceViewController::weakSelf()
{
    return std::static_pointer_cast<KVArtificialServiceViewController>(shared_from_this());
}

long KVArtificialServiceViewController::unicodeLengthOfString(const std::string& text)
{
    long sum = 0;
    for (char16_t unit : platform::Text::toUTF16(text))
        sum += unit >= 128 ? 2 : 1;
    return (sum + 1) / 2;
}

platform::gfx::AttributedString KVArtificialServiceViewController::queueNoticeText(
    const std::string& waitQueueId)
{
    const std::string text = chatReplace(kQueueNotice, "%@", waitQueueId);
    platform::gfx::TextAttributes plain;
    plain.font = platform::gfx::Font::systemFontOfSize(15);
    plain.foregroundColor = KVChatBubbleParts::rgb(53, 61, 68);
    platform::gfx::AttributedString styled(text, plain);
    if (waitQueueId.empty())
        return styled;
    const auto at = text.find(waitQueueId);
    if (at == std::string::npos)
        return styled;
    platform::gfx::TextAttributes number;
    number.font = platform::gfx::Font::systemFontOfSize(18);
    number.foregroundColor = KVChatBubbleParts::rgb(242, 148, 0);
    const long start = static_cast<long>(platform::Text::toUTF16(text.substr(0, at)).size());
    const long length = static_cast<long>(platform::Text::toUTF16(waitQueueId).size());
    styled.addAttributes(number, { start, length });
    return styled;
}

// Loading

void KVArtificialServiceViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(kConnectingTitle);
    auto review = platform::ui::Button::create(Rect(0, 0, 40, 30));
    review->setTitle(std::string("评价"));
    review->titleLabel()->setFont(platform::gfx::Font::boldSystemFontOfSize(17));
    review->setTitleColor(platform::gfx::Color::whiteColor());
    review->setTitleColor(platform::gfx::Color::lightGrayColor(), platform::ui::ControlStateDisabled);
    review->setEnabled(false);
    review->setAccessibilityIdentifier("chat.review");
    auto weak = weakSelf();
    review->addAction(
        [weak](platform::ui::Control&) {
            if (auto self = weak.lock())
                self->reviewBtnAction();
        },
        platform::ui::ControlEventTouchUpInside);
    reviewButton_ = review;
    navigationItem()->setRightBarButtonItem(platform::ui::BarButtonItem::createWithCustomView(review));

    isOpinion_ = false;
    isFAQListEnable_ = true;
    chatState().resetData();
    messageDataArr_.clear();
    waitForSendDataArr_.clear();
    currentDateString_ = platform::DateFormatter::string(platform::Date::now(), "yyyy-MM-dd HH:mm");

    const Rect bounds = view()->bounds();
    chatTableView_
        = TableView::create(Rect(0, 64, bounds.size.width, bounds.size.height - 64 - kInputBarHeight),
            platform::ui::TableViewStyle::Plain);
    chatTableView_->setBackgroundColor(platform::gfx::Color::clearColor());
    chatTableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    chatTableView_->setBackgroundView(nullptr);
    chatTableView_->setAllowsSelection(false);
    chatTableView_->setAccessibilityIdentifier("chat.list");
    auto page = std::static_pointer_cast<KVArtificialServiceViewController>(shared_from_this());
    chatTableView_->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(page));
    chatTableView_->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(page));
    chatTableView_->registerCellFactory(KVEmojiBubbleTableViewCell::kIdentifier, [] {
        return std::static_pointer_cast<platform::ui::TableViewCell>(KVEmojiBubbleTableViewCell::create());
    });
    view()->addSubview(chatTableView_);
    buildInputBar();
    observeKeyboard();
    createSessionRequest();
}

void KVArtificialServiceViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    setPageTitle(kPageName);
}

void KVArtificialServiceViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    if (inputTextView())
        inputTextView()->resignFirstResponder();
}

void KVArtificialServiceViewController::buildInputBar()
{
    const Rect bounds = view()->bounds();
    inputView_ = KVArtificialInputView::create(
        Rect(0, bounds.size.height - kInputBarHeight, bounds.size.width, kInputBarHeight));
    auto page = std::static_pointer_cast<KVArtificialServiceViewController>(shared_from_this());
    auto& text = inputView_->mytextView();
    text->setDelegate(std::static_pointer_cast<platform::ui::TextViewDelegate>(page));
    auto weak = weakSelf();
    inputView_->addMoreBtn()->addAction(
        [weak](platform::ui::Control&) {
            if (auto self = weak.lock())
                self->addMoreBtnAction();
        },
        platform::ui::ControlEventTouchUpInside);
    inputView_->emojiBtn()->addAction(
        [weak](platform::ui::Control&) {
            if (auto self = weak.lock())
                self->emojiBtnAction();
        },
        platform::ui::ControlEventTouchUpInside);
    view()->addSubview(inputView_);
    // A tap on the list closes what is open; the list's own buttons still get their taps.
    auto tap = platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->enterBackground();
    });
    tap->setCancelsTouchesInView(false);
    chatTableView_->addGestureRecognizer(tap);
    textViewContentDefaultHeight_ = getTextViewContentHeight(*text);
    myTextViewDefaultHeightConstant_ = inputView_->myTextViewHeightConstraint();
    previousTextViewContentHeight_ = 0;
    keyBordIsShow_ = false;
    inputViewBottomConstraint_ = 0;
    inputViewHeightConstraint_ = kInputBarHeight;
}

void KVArtificialServiceViewController::layoutInputBar()
{
    const Rect bounds = view()->bounds();
    const double below = inputViewBottomConstraint_;
    inputView_->setFrame(Rect(0, bounds.size.height - below - inputViewHeightConstraint_, bounds.size.width,
        inputViewHeightConstraint_));
    inputView_->layoutSubviews();
    chatTableView_->setFrame(
        Rect(0, 64, bounds.size.width, bounds.size.height - 64 - inputViewHeightConstraint_ - below));
}

// Panels

const std::shared_ptr<KVOnlineAtachmentView>& KVArtificialServiceViewController::atachmentView()
{
    if (!atachmentView_) {
        const Rect bounds = view()->bounds();
        atachmentView_ = KVOnlineAtachmentView::create(
            Rect(0, bounds.size.height, bounds.size.width, kAttachmentPanelHeight));
        atachmentView_->setAccessibilityIdentifier("chat.attachmentPanel");
        atachmentView_->setDelegate(std::static_pointer_cast<KVOnlineAtachmentViewDelegate>(
            std::static_pointer_cast<KVArtificialServiceViewController>(shared_from_this())));
        view()->addSubview(atachmentView_);
    }
    return atachmentView_;
}

const std::shared_ptr<KVFAQView>& KVArtificialServiceViewController::faqView()
{
    if (!faqView_) {
        const Rect bounds = view()->bounds();
        faqView_ = KVFAQView::create(Rect(0, bounds.size.height, bounds.size.width, kFAQPanelHeight));
        faqView_->setAccessibilityIdentifier("chat.faqPanel");
        faqView_->setDelegate(std::static_pointer_cast<KVFAQViewDelegate>(
            std::static_pointer_cast<KVArtificialServiceViewController>(shared_from_this())));
        view()->addSubview(faqView_);
    }
    return faqView_;
}

const std::shared_ptr<KVOnlineEmojiView>& KVArtificialServiceViewController::emojiView()
{
    if (!emojiView_) {
        const Rect bounds = view()->bounds();
        emojiView_ = KVOnlineEmojiView::loadFromInterface();
        emojiView_->setFrame(Rect(0, bounds.size.height, bounds.size.width, kEmojiPanelHeight));
        emojiView_->setBackgroundColor(platform::gfx::Color::whiteColor());
        emojiView_->setAccessibilityIdentifier("chat.emojiPanel");
        emojiView_->setDelegate(std::static_pointer_cast<KVOnlineEmojiViewDelegate>(
            std::static_pointer_cast<KVArtificialServiceViewController>(shared_from_this())));
        view()->addSubview(emojiView_);
    }
    return emojiView_;
}

void KVArtificialServiceViewController::movePanel(
    const std::shared_ptr<platform::ui::View>& panel, double height, bool open, std::function<void()> done)
{
    const Rect bounds = view()->bounds();
    const Rect to(0, bounds.size.height - (open ? height : 0), bounds.size.width, height);
    inputViewBottomConstraint_ = open ? height : 0;
    auto weak = weakSelf();
    platform::ui::View::animateWithDuration(
        kPanelAnimation,
        [weak, panel, to] {
            auto self = weak.lock();
            if (!self)
                return;
            panel->setFrame(to);
            self->layoutInputBar();
        },
        [done = std::move(done)](bool) {
            if (done)
                done();
        });
    if (open)
        scrollToBottomAnimated(false);
}

double KVArtificialServiceViewController::openPanelHeight() const
{
    if (atachmentView_ && atachmentView_->isShow())
        return kAttachmentPanelHeight;
    if (faqView_ && faqView_->isShow())
        return kFAQPanelHeight;
    if (emojiView_ && emojiView_->isShow())
        return kEmojiPanelHeight;
    return 0;
}

void KVArtificialServiceViewController::closeAtachmentView()
{
    if (!atachmentView_ || !atachmentView_->isShow())
        return;
    atachmentView_->setIsShow(false);
    movePanel(atachmentView_, kAttachmentPanelHeight, false);
}

void KVArtificialServiceViewController::addMoreBtnAction()
{
    if (faqView_ && faqView_->isShow()) {
        showOrHideFAQ();
        return;
    }
    if (atachmentView_ && atachmentView_->isShow()) {
        closeAtachmentView();
        return;
    }
    auto& text = inputView_->mytextView();
    if (text->isFirstResponder())
        text->resignFirstResponder();
    if (emojiView_ && emojiView_->isShow())
        showOrHidenEmoji(true);
    const auto& panel = atachmentView();
    movePanel(panel, kAttachmentPanelHeight, true);
    panel->setIsShow(true);
}

void KVArtificialServiceViewController::emojiBtnAction()
{
    auto& text = inputView_->mytextView();
    if (emojiView_ && emojiView_->isShow()) {
        showOrHidenEmoji(true);
        text->becomeFirstResponder();
        return;
    }
    if (text->isFirstResponder())
        text->resignFirstResponder();
    if (atachmentView_ && atachmentView_->isShow())
        closeAtachmentView();
    else if (faqView_ && faqView_->isShow())
        showOrHideFAQ();
    showOrHidenEmoji(false);
}

void KVArtificialServiceViewController::showOrHidenEmoji(bool hide)
{
    if (hide) {
        inputView_->emojiBtn()->setImage(platform::gfx::Image::imageNamed("online_icon_expression"));
        auto panel = emojiView_;
        if (!panel)
            return;
        panel->setIsShow(false);
        auto weak = weakSelf();
        movePanel(panel, kEmojiPanelHeight, false, [weak, panel] {
            panel->removeFromSuperview();
            // A panel opened again meanwhile is a new one and stays.
            if (auto self = weak.lock(); self && self->emojiView_ == panel)
                self->emojiView_.reset();
        });
        return;
    }
    inputView_->emojiBtn()->setImage(platform::gfx::Image::imageNamed("online_icon_jianpan"));
    if (emojiView_ && !emojiView_->isShow()) {
        // Still closing: this opening gets a panel of its own.
        emojiView_->removeFromSuperview();
        emojiView_.reset();
    }
    const auto& panel = emojiView();
    panel->setIsShow(true);
    movePanel(panel, kEmojiPanelHeight, true);
}

void KVArtificialServiceViewController::showOrHideFAQ()
{
    if (faqView_ && faqView_->isShow()) {
        faqView_->setIsShow(false);
        movePanel(faqView_, kFAQPanelHeight, false);
        return;
    }
    if (atachmentView_ && atachmentView_->isShow()) {
        const Rect bounds = view()->bounds();
        atachmentView_->setFrame(Rect(0, bounds.size.height, bounds.size.width, kAttachmentPanelHeight));
        atachmentView_->removeFromSuperview();
        atachmentView_.reset();
    }
    isFAQListEnable_ = true;
    const auto& panel = faqView();
    movePanel(panel, kFAQPanelHeight, true);
    panel->setIsShow(true);
}

void KVArtificialServiceViewController::enterBackground()
{
    auto& text = inputView_->mytextView();
    if (text->isFirstResponder()) {
        text->resignFirstResponder();
        return;
    }
    if (atachmentView_ && atachmentView_->isShow())
        closeAtachmentView();
    else if (faqView_ && faqView_->isShow())
        showOrHideFAQ();
    else if (emojiView_ && emojiView_->isShow())
        showOrHidenEmoji(true);
}

void KVArtificialServiceViewController::scrollViewWillBeginDragging(platform::ui::ScrollView& scrollView)
{
    if (&scrollView == chatTableView_.get())
        enterBackground();
}

// The keyboard

void KVArtificialServiceViewController::observeKeyboard()
{
    auto weak = weakSelf();
    auto& center = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<void> owner = shared_from_this();
    center.addObserver(owner, platform::ui::KeyboardWillShowNotification, nullptr,
        [weak](const platform::Notification& note) {
            if (auto self = weak.lock())
                self->keyboardWillShow(note);
        });
    center.addObserver(owner, platform::ui::KeyboardWillHideNotification, nullptr,
        [weak](const platform::Notification& note) {
            if (auto self = weak.lock())
                self->keyboardWillHide(note);
        });
}

void KVArtificialServiceViewController::keyboardWillShow(const platform::Notification& notification)
{
    // The keyboard takes the place of whichever panel is open.
    if (!keyBordIsShow_) {
        keyBordIsShow_ = true;
        if (atachmentView_ && atachmentView_->isShow())
            closeAtachmentView();
        else if (faqView_ && faqView_->isShow())
            showOrHideFAQ();
        if (emojiView_ && emojiView_->isShow())
            showOrHidenEmoji(true);
    }
    keyboardWillShowHide(notification, true);
}

void KVArtificialServiceViewController::keyboardWillHide(const platform::Notification& notification)
{
    if (!keyBordIsShow_)
        return;
    keyBordIsShow_ = false;
    keyboardWillShowHide(notification, false);
}

void KVArtificialServiceViewController::keyboardWillShowHide(
    const platform::Notification& notification, bool isShow)
{
    const Rect end = platform::ui::Keyboard::frameFromUserInfo(
        notification.userInfo, platform::ui::KeyboardFrameEndUserInfoKey);
    const platform::Value& given = notification.userInfo[platform::ui::KeyboardAnimationDurationUserInfoKey];
    const double duration
        = given.isNumber() ? given.doubleValue() : platform::ui::Keyboard::animationDuration;
    // The end frame comes in the window's coordinates; the bar follows its top in the page's.
    double top = end.origin.y;
    if (auto window = view()->window())
        top = window->convertRectToView(end, view().get()).origin.y;
    const double height = view()->bounds().size.height;
    // The keyboard may leave after a panel took its place: the bar then stays on the panel.
    const double bottom = isShow ? std::clamp(height - top, 0.0, height) : openPanelHeight();
    auto weak = weakSelf();
    platform::ui::View::animateWithDuration(duration, [weak, bottom] {
        if (auto self = weak.lock()) {
            self->inputViewBottomConstraint_ = bottom;
            self->layoutInputBar();
        }
    });
    scrollToBottomAnimated(false);
}

const std::shared_ptr<KVInputTextView>& KVArtificialServiceViewController::inputTextView() const
{
    static const std::shared_ptr<KVInputTextView> none;
    return inputView_ ? inputView_->mytextView() : none;
}

const std::shared_ptr<platform::ui::Button>& KVArtificialServiceViewController::emojiBtn() const
{
    static const std::shared_ptr<platform::ui::Button> none;
    return inputView_ ? inputView_->emojiBtn() : none;
}

void KVArtificialServiceViewController::showTip(const std::string& text, double posY)
{
    presentWindowSheet(text, posY);
}

// Connecting and the trust login

void KVArtificialServiceViewController::createSessionRequest()
{
    if (chatCustomerNumber().empty()) {
        loadTrustLoginWebView();
        return;
    }
    displayImageGifOverFlowView(view());
    auto weak = weakSelf();
    Service::createOnlineServiceSessionWithSuccess(
        [weak](const platform::Value&) {
            auto self = weak.lock();
            if (!self || self->left_)
                return;
            removeImageGifOverFlowView(self->view());
            const long status = chatState().status();
            if (status == 2) {
                self->createSessionSuccess();
            } else if (status == 1) {
                self->setTitle(kQueueingTitle);
                self->createWaitBubbleView();
                self->startQueueTimer();
            } else {
                self->markHeldRowsFailed();
            }
        },
        [weak](const std::string&, const std::string& message) {
            auto self = weak.lock();
            if (!self || self->left_)
                return;
            removeImageGifOverFlowView(self->view());
            self->showTip(message);
            self->markHeldRowsFailed();
        });
}

void KVArtificialServiceViewController::loadTrustLoginWebView()
{
    // The target goes in as it is: the finishing address is a setting without "&" or "#".
    const std::string address = KVWebSettings::passportBaseURL()
        + "/trustLogin?sysCode=tessaro&agentType=wap&targetUrl="
        + KVTrustLoginWebViewController::finishingAddress();
    auto web = KVTrustLoginWebViewController::create(address);
    auto navigation = KVProtocolNavigationController::initWithRootViewController(web);
    navigation->setTrustLoginDelegate(std::static_pointer_cast<TrustLoginDelegate>(
        std::static_pointer_cast<KVArtificialServiceViewController>(shared_from_this())));
    presentViewController(navigation, true);
}

void KVArtificialServiceViewController::trustLoginFinishedByNavigationController(
    KVProtocolNavigationController&, bool result)
{
    if (!result) {
        goBack();
        return;
    }
    auto weak = weakSelf();
    loginWithFinishBlock(
        sharedController(),
        [weak](bool) {
            if (auto self = weak.lock())
                self->createSessionRequest();
        },
        [weak] {
            if (auto self = weak.lock())
                self->goBack();
        });
}

void KVArtificialServiceViewController::markHeldRowsFailed()
{
    // No session came of the connecting: what was typed meanwhile will never be sent.
    if (waitForSendSent_ || chatState().status() != 0)
        return;
    connectFailed_ = true;
    for (const auto& record : waitForSendDataArr_)
        record->messageStatus = 2;
    waitForSendDataArr_.clear();
    chatTableView_->reloadData();
}

// Queueing

void KVArtificialServiceViewController::createWaitBubbleView()
{
    displayWaitTextBubbleView(queueNoticeText(chatState().waitQueueId()));
}

void KVArtificialServiceViewController::startQueueTimer()
{
    stopQueueTimer();
    auto weak = weakSelf();
    queueTimer_ = platform::Timer::scheduled(kQueueInterval, true, [weak](platform::Timer&) {
        if (auto self = weak.lock())
            self->sendWaitQueueRequest();
    });
}

void KVArtificialServiceViewController::stopQueueTimer()
{
    if (queueTimer_)
        queueTimer_->invalidate();
    queueTimer_.reset();
}

void KVArtificialServiceViewController::sendWaitQueueRequest()
{
    auto weak = weakSelf();
    Service::waitForServiceInQueueWithSuccess(
        [weak](const platform::Value&) {
            auto self = weak.lock();
            if (!self || self->left_)
                return;
            if (chatState().status() == 2) {
                // The notice leaves only when it is still the first row.
                if (!self->messageDataArr_.empty() && self->messageDataArr_.front()->isAttributedText)
                    self->messageDataArr_.erase(self->messageDataArr_.begin());
                self->chatTableView_->reloadData();
                self->createSessionSuccess();
                self->stopQueueTimer();
                return;
            }
            self->createWaitBubbleView();
        },
        [weak](const std::string&, const std::string& message) {
            auto self = weak.lock();
            if (!self || self->left_)
                return;
            self->showTip(message);
        });
}

void KVArtificialServiceViewController::sendStopWaitQueueRequest()
{
    Service::quitWaittingForServiceQueueWithSuccess(nullptr, nullptr);
}

// Chatting

void KVArtificialServiceViewController::createSessionSuccess()
{
    reviewButton_->setEnabled(true);
    setTitle(chatState().nickName());
    creatCometSessionRequest();
    if (chatTextPresent(chatState().greeting()))
        displayTextBubbleView(chatState().greeting(), false, false);
    if (chatTextPresent(chatState().usermsg()))
        displayTextBubbleView(chatState().usermsg(), false, false);
    if (!waitForSendDataArr_.empty())
        createWaitForSendRequest();
}

void KVArtificialServiceViewController::creatCometSessionRequest()
{
    if (cometRetryTimer_)
        cometRetryTimer_->invalidate();
    cometRetryTimer_.reset();
    auto weak = weakSelf();
    cometStartedAt_ = platform::Clock::current().monotonic();
    cometOperation_ = Service::cometSessionWithSuccess(
        [weak](const platform::Value& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            self->cometOperation_.reset();
            if (self->left_ || chatState().status() == 3)
                return;
            self->cometRetryDelay_ = kFirstRetryDelay;
            const std::string notice = EncodeStringFromDictionary(reply, "msgNotice").value_or("");
            if (notice == "1") {
                self->noticeRetryDelay_ = kFirstNoticeDelay;
                self->createReciveMessageRequest();
                self->creatCometSessionRequest();
            } else if (notice == "2" || notice == "5") {
                // Not at once: a server that answers these without holding the poll would be asked in a
                // loop.
                self->pollAgainLater();
            } else if (notice == "3" || notice == "4") {
                self->showSessionEndView();
                self->stopIdleTimers();
            }
        },
        [weak](const std::string& code, const std::string&) {
            auto self = weak.lock();
            if (!self)
                return;
            self->cometOperation_.reset();
            self->onCometFailure(code);
        });
}

void KVArtificialServiceViewController::onCometFailure(const std::string& code)
{
    if (left_ || chatState().status() != 2)
        return;
    // A poll that timed out is the normal end of a quiet wait: at once again. Any other failure waits,
    // longer each time, so a server that refuses polls is not hammered.
    if (code == "1001" || code == "-1001") {
        creatCometSessionRequest();
        return;
    }
    const double delay = cometRetryDelay_;
    cometRetryDelay_ = std::min(cometRetryDelay_ * 2, kRetryDelayCap);
    auto weak = weakSelf();
    cometRetryTimer_ = platform::Timer::scheduled(delay, false, [weak](platform::Timer&) {
        auto self = weak.lock();
        if (!self || self->left_ || chatState().status() != 2)
            return;
        self->creatCometSessionRequest();
    });
}

void KVArtificialServiceViewController::pollAgainLater()
{
    if (platform::Clock::current().monotonic() - cometStartedAt_ >= kNoticeDelayCap)
        noticeRetryDelay_ = kFirstNoticeDelay;
    const double delay = noticeRetryDelay_;
    noticeRetryDelay_ = std::min(noticeRetryDelay_ * 2, kNoticeDelayCap);
    auto weak = weakSelf();
    cometRetryTimer_ = platform::Timer::scheduled(delay, false, [weak](platform::Timer&) {
        auto self = weak.lock();
        if (!self || self->left_ || chatState().status() != 2)
            return;
        self->creatCometSessionRequest();
    });
}

void KVArtificialServiceViewController::createReciveMessageRequest()
{
    PLATFORM_LOG_VERBOSE("createReciveMessageRequest>>>>>>>>>");
    auto weak = weakSelf();
    Service::receiveMessageFromServerWithSuccess(
        [weak](const std::vector<std::shared_ptr<OnlineServiceReviceMessageDTO>>& records) {
            if (auto self = weak.lock(); self && !self->left_)
                self->diaplayReciveMessage(records);
        },
        nullptr);
}

void KVArtificialServiceViewController::diaplayReciveMessage(
    const std::vector<std::shared_ptr<OnlineServiceReviceMessageDTO>>& records)
{
    showReceivedBatch(records, 0);
}

void KVArtificialServiceViewController::showReceivedBatch(
    std::vector<std::shared_ptr<OnlineServiceReviceMessageDTO>> records, std::size_t next)
{
    for (; next < records.size(); ++next) {
        const auto& record = *records[next];
        switch (record.msgType) {
        case 2:
            displayTextBubbleView(record.msgContent, false, false);
            break;
        case 1:
            displayEmojiBubbleView(record.msgContent, false);
            break;
        case 0: {
            // The rest of the batch waits for the picture, so rows keep the server's order.
            auto weak = weakSelf();
            const std::string address = record.msgContent;
            loadReceivedPicture(
                address, [weak, records, next, address](std::shared_ptr<platform::gfx::Image> picture) {
                    auto self = weak.lock();
                    if (!self || self->left_)
                        return;
                    self->displayImageBubbleView(picture, address, false, false);
                    self->showReceivedBatch(records, next + 1);
                });
            return;
        }
        case 4:
            setTitle(chatState().nickName());
            break;
        case 3:
            serverRequestOpinion();
            break;
        default:
            break;
        }
    }
}

void KVArtificialServiceViewController::loadReceivedPicture(
    const std::string& address, std::function<void(std::shared_ptr<platform::gfx::Image>)> done)
{
    // Only web addresses are fetched, within a size cap and a time-out; anything else, or a failed
    // load, leaves the row without its picture.
    KVLoadRemotePicture(address, kReceivedPictureMaxBytes, kReceivedPictureTimeout, std::move(done));
}

// Idle handling and the end

void KVArtificialServiceViewController::stopIdleTimers()
{
    if (warningTipTimer_)
        warningTipTimer_->invalidate();
    warningTipTimer_.reset();
    if (endTipTimer_)
        endTipTimer_->invalidate();
    endTipTimer_.reset();
}

void KVArtificialServiceViewController::startWarningTipTimer()
{
    stopIdleTimers();
    if (chatState().status() != 2)
        return;
    const double seconds = std::max(0.0, std::atof(chatState().waringTime().c_str()));
    auto weak = weakSelf();
    warningTipTimer_ = platform::Timer::scheduled(seconds, false, [weak](platform::Timer&) {
        if (auto self = weak.lock())
            self->showWarningBubbleView();
    });
}

void KVArtificialServiceViewController::showWarningBubbleView()
{
    warningTipTimer_.reset();
    if (chatTextPresent(chatState().waringMsg()))
        displayTextBubbleView(chatState().waringMsg(), false, true);
    if (std::atof(chatState().endTime().c_str()) >= 0)
        startEndTipTimer();
}

void KVArtificialServiceViewController::startEndTipTimer()
{
    if (chatState().status() != 2)
        return;
    if (endTipTimer_)
        endTipTimer_->invalidate();
    const double seconds = std::max(0.0, std::atof(chatState().endTime().c_str()));
    auto weak = weakSelf();
    endTipTimer_ = platform::Timer::scheduled(seconds, false, [weak](platform::Timer&) {
        if (auto self = weak.lock()) {
            self->endTipTimer_.reset();
            self->createQuitRequest();
        }
    });
}

void KVArtificialServiceViewController::createQuitRequest()
{
    auto weak = weakSelf();
    Service::terminateCurrentSessionWithSuccess(
        [weak](const platform::Value&) {
            if (auto self = weak.lock(); self && !self->left_)
                self->showSessionEndView();
        },
        nullptr);
}

void KVArtificialServiceViewController::showSessionEndView()
{
    chatState().setStatus(3);
    stopIdleTimers();
    if (cometOperation_) {
        cometOperation_->cancel();
        cometOperation_.reset();
    }
    chatTableView_->reloadData();
    scrollToBottomAnimated(true);
}

// Rating and leaving

void KVArtificialServiceViewController::reviewBtnAction()
{
    if (inputTextView())
        inputTextView()->resignFirstResponder();
    serverRequestOpinion();
}

void KVArtificialServiceViewController::serverRequestOpinion()
{
    if (inputTextView())
        inputTextView()->resignFirstResponder();
    auto sheet = KVOlineServiceOpinionView::initWithType(0);
    sheet->setDelegate(std::static_pointer_cast<KVOlineServiceOpinionViewDelegate>(
        std::static_pointer_cast<KVArtificialServiceViewController>(shared_from_this())));
    opinionView_ = sheet;
    if (auto navigation = navigationController())
        navigation->view()->addSubview(sheet);
    else
        view()->addSubview(sheet);
}

void KVArtificialServiceViewController::opinionActionWithType(
    std::int32_t type, KVOlineServiceOpinionView& sheet)
{
    if (type == 0 || type == 1) {
        if (isOpinion_)
            return;
        doOpinionAction(type, sheet);
    } else if (type == 2) {
        if (chatState().status() == 2)
            createQuitRequest();
        goBack();
    }
}

void KVArtificialServiceViewController::doOpinionAction(std::int32_t type, KVOlineServiceOpinionView& sheet)
{
    if (inputTextView())
        inputTextView()->resignFirstResponder();
    auto weak = weakSelf();
    std::weak_ptr<KVOlineServiceOpinionView> weakSheet
        = std::static_pointer_cast<KVOlineServiceOpinionView>(sheet.shared_from_this());
    const double middle = platform::ui::Screen::mainScreen().bounds().size.height / 2;
    // The reason is only what a "not satisfied" grade needs; a satisfied one goes without it.
    Service::evaluatOnlineServiceWithSuccess(
        type == 0 ? "1" : "2", type == 0 ? std::string() : std::string(kReason),
        [weak, weakSheet, middle](const platform::Value&) {
            auto self = weak.lock();
            if (!self)
                return;
            self->isOpinion_ = true;
            self->reviewButton_->setEnabled(false);
            self->showTip(kRatedTip, middle);
            if (auto sheet = weakSheet.lock())
                sheet->setButtonEnable(false);
        },
        [weak, weakSheet, middle](const std::string&, const std::string&) {
            auto self = weak.lock();
            if (!self)
                return;
            self->isOpinion_ = false;
            if (auto sheet = weakSheet.lock())
                sheet->setButtonEnable(true);
            self->showTip(kRatingFailedTip, middle);
        });
}

void KVArtificialServiceViewController::backNavItemTapped()
{
    if (inputTextView())
        inputTextView()->resignFirstResponder();
    const long status = chatState().status();
    if (status == 2) {
        auto sheet = KVOlineServiceOpinionView::initWithType(isOpinion_ ? 1 : 2);
        sheet->setDelegate(std::static_pointer_cast<KVOlineServiceOpinionViewDelegate>(
            std::static_pointer_cast<KVArtificialServiceViewController>(shared_from_this())));
        opinionView_ = sheet;
        if (auto navigation = navigationController())
            navigation->view()->addSubview(sheet);
        else
            view()->addSubview(sheet);
        return;
    }
    if (status == 1) {
        stopQueueTimer();
        sendStopWaitQueueRequest();
    }
    goBack();
}

void KVArtificialServiceViewController::goBack()
{
    stopQueueTimer();
    stopIdleTimers();
    for (auto* timer : { &FAQListEnableTimer_, &cometRetryTimer_, &scrollTimer_ }) {
        if (*timer)
            (*timer)->invalidate();
        timer->reset();
    }
    if (cometOperation_) {
        cometOperation_->cancel();
        cometOperation_.reset();
    }
    // Rows made before any session started are never sent: they show as failed.
    for (const auto& record : waitForSendDataArr_)
        if (record->messageStatus == 0 && !waitForSendSent_)
            record->messageStatus = 2;
    left_ = true;
    chatState().setStatus(3);
    CommonViewController::backNavItemTapped();
}

// The list

void KVArtificialServiceViewController::appendRow(const std::shared_ptr<KVOnlineMessageDTO>& record)
{
    messageDataArr_.push_back(record);
    // Own rows made before chatting are held and sent once an agent takes the chat; rows made while
    // connecting are held the same way.
    const long status = chatState().status();
    if (record->isFromMe && status == 0 && connectFailed_)
        record->messageStatus = 2;
    else if (record->isFromMe && (status == 0 || status == 1) && !waitForSendSent_)
        waitForSendDataArr_.push_back(record);
    chatTableView_->reloadData();
    auto weak = weakSelf();
    scrollTimer_ = platform::Timer::scheduled(0.2, false, [weak](platform::Timer&) {
        if (auto self = weak.lock())
            self->scrollToBottomAnimated(true);
    });
}

long KVArtificialServiceViewController::displayTextBubbleView(
    const std::string& text, bool isFrom, bool isWarning)
{
    if (!isWarning)
        startWarningTipTimer();
    auto record = std::make_shared<KVOnlineMessageDTO>();
    record->messageType = 2;
    record->messageText = text;
    record->messageStatus = 0;
    record->isFromMe = isFrom;
    record->isAttributedText = false;
    record->isWarning = isWarning;
    record->bubbleViewheight = KVTextBubbleView::getBubbleViewHeight(text, nullptr, false);
    appendRow(record);
    return static_cast<long>(messageDataArr_.size()) - 1;
}

void KVArtificialServiceViewController::displayWaitTextBubbleView(const platform::gfx::AttributedString& text)
{
    // The notice replaces the first row only when the first row is the notice.
    if (!messageDataArr_.empty() && messageDataArr_.front()->isAttributedText)
        messageDataArr_.erase(messageDataArr_.begin());
    auto record = std::make_shared<KVOnlineMessageDTO>();
    record->messageType = 2;
    record->messageAttributedText = std::make_shared<platform::gfx::AttributedString>(text);
    record->messageStatus = 0;
    record->isFromMe = false;
    record->isAttributedText = true;
    record->bubbleViewheight = KVTextBubbleView::getBubbleViewHeight({}, record->messageAttributedText, true);
    messageDataArr_.insert(messageDataArr_.begin(), record);
    chatTableView_->reloadData();
}

long KVArtificialServiceViewController::displayImageBubbleView(
    const std::shared_ptr<platform::gfx::Image>& image, const std::string& address, bool, bool isFrom)
{
    startWarningTipTimer();
    auto record = std::make_shared<KVOnlineMessageDTO>();
    record->messageType = 0;
    record->isFromMe = isFrom;
    record->messageImage = image;
    record->messageImageAddress = address;
    record->messageStatus = 0;
    record->bubbleViewheight = KVImageBubbleView::getBubbleViewHeight(image);
    appendRow(record);
    return static_cast<long>(messageDataArr_.size()) - 1;
}

long KVArtificialServiceViewController::displayEmojiBubbleView(const std::string& emojiName, bool isFrom)
{
    startWarningTipTimer();
    auto record = std::make_shared<KVOnlineMessageDTO>();
    record->messageType = 1;
    record->messageEmojiName = emojiName;
    record->isFromMe = isFrom;
    record->bubbleViewheight = KVEmojiBubbleView::getBubbleViewHeight();
    record->messageStatus = 0;
    appendRow(record);
    return static_cast<long>(messageDataArr_.size()) - 1;
}

void KVArtificialServiceViewController::scrollToBottomAnimated(bool animated)
{
    if (messageDataArr_.empty() || !chatTableView_)
        return;
    chatTableView_->scrollToRowAtIndexPath(IndexPath(static_cast<long>(messageDataArr_.size()) - 1, 0),
        platform::ui::TableViewScrollPosition::Bottom, animated);
}

void KVArtificialServiceViewController::updateTableViewCellWithIndex(long index, std::int32_t messageStatus)
{
    if (index < 0 || index >= static_cast<long>(messageDataArr_.size()))
        return;
    messageDataArr_[static_cast<std::size_t>(index)]->messageStatus = messageStatus;
    chatTableView_->reloadRowsAtIndexPaths(
        { IndexPath(index, 0) }, platform::ui::TableViewRowAnimation::None);
}

long KVArtificialServiceViewController::numberOfSectionsInTableView(TableView&)
{
    return 1;
}

long KVArtificialServiceViewController::numberOfRowsInSection(TableView&, long)
{
    return static_cast<long>(messageDataArr_.size());
}

std::shared_ptr<platform::ui::TableViewCell> KVArtificialServiceViewController::cellForRowAtIndexPath(
    TableView& tableView, const IndexPath& indexPath)
{
    const long row = indexPath.row;
    if (row < 0 || row >= static_cast<long>(messageDataArr_.size()))
        return platform::ui::TableViewCell::create(
            platform::ui::TableViewCellStyle::Default, "KVSessionMessageCell");
    const auto& record = *messageDataArr_[static_cast<std::size_t>(row)];
    if (record.messageType == 1) {
        auto cell = std::static_pointer_cast<KVEmojiBubbleTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier(KVEmojiBubbleTableViewCell::kIdentifier, indexPath));
        cell->setBackgroundColor(platform::gfx::Color::clearColor());
        cell->emojiBubbleView()->updateViewFrameWithFrom(record.isFromMe);
        cell->emojiBubbleView()->setTag(kBubbleTag);
        cell->emojiBubbleView()->updateView(record);
        return cell;
    }
    auto cell = tableView.dequeueReusableCellWithIdentifier("KVSessionMessageCell");
    if (!cell)
        cell = platform::ui::TableViewCell::create(
            platform::ui::TableViewCellStyle::Default, "KVSessionMessageCell");
    cell->setBackgroundColor(platform::gfx::Color::clearColor());
    if (auto old = cell->contentView()->viewWithTag(kBubbleTag))
        old->removeFromSuperview();
    if (record.messageType == 2) {
        auto bubble = KVTextBubbleView::initWithBubbleView(
            record.messageText, record.isFromMe, record.messageAttributedText, record.isAttributedText, 1);
        bubble->setTag(kBubbleTag);
        bubble->updateView(record);
        cell->contentView()->addSubview(bubble);
    } else if (record.messageType == 0) {
        auto bubble = KVImageBubbleView::initWithBubbleView(record.messageImage, record.isFromMe);
        bubble->setTag(kBubbleTag);
        bubble->imageButton()->setTag(10000 + row);
        auto weak = weakSelf();
        bubble->imageButton()->addAction(
            [weak](platform::ui::Control& sender) {
                if (auto self = weak.lock())
                    self->imageButtonAction(sender.tag() - 10000);
            },
            platform::ui::ControlEventTouchUpInside);
        bubble->updateView(record);
        cell->contentView()->addSubview(bubble);
    }
    return cell;
}

std::optional<double> KVArtificialServiceViewController::heightForRowAtIndexPath(
    TableView&, const IndexPath& indexPath)
{
    const long row = indexPath.row;
    if (row < 0 || row >= static_cast<long>(messageDataArr_.size()))
        return 0.0;
    return messageDataArr_[static_cast<std::size_t>(row)]->bubbleViewheight;
}

std::optional<double> KVArtificialServiceViewController::heightForHeaderInSection(TableView&, long)
{
    return 38.0;
}

std::optional<double> KVArtificialServiceViewController::heightForFooterInSection(TableView&, long)
{
    return chatState().status() == 3 ? KVSessionEndView::kHeight : 1.0;
}

std::shared_ptr<platform::ui::View> KVArtificialServiceViewController::viewForHeaderInSection(
    TableView& tableView, long)
{
    auto header = platform::ui::View::create(Rect(0, 0, tableView.bounds().size.width, 38));
    // The header stays at the list's top while the rows scroll under it (the keyboard pushes them
    // up): it takes the page's colour, so no bubble shows through the time.
    header->setBackgroundColor(view()->backgroundColor().value_or(platform::gfx::Color::whiteColor()));
    // It stays at the list's top as it scrolls: the rows under it keep their touches.
    header->setUserInteractionEnabled(false);
    auto label = platform::ui::Label::create(Rect(0, 8, tableView.bounds().size.width, 21));
    label->setText(currentDateString_);
    label->setFont(platform::gfx::Font::systemFontOfSize(11));
    label->setTextColor(KVChatBubbleParts::rgb(144, 144, 144));
    label->setTextAlignment(platform::gfx::TextAlignment::Center);
    header->addSubview(label);
    return header;
}

std::shared_ptr<platform::ui::View> KVArtificialServiceViewController::viewForFooterInSection(
    TableView& tableView, long)
{
    if (chatState().status() == 3)
        return KVSessionEndView::create();
    auto footer = platform::ui::View::create(Rect(0, 0, tableView.bounds().size.width, 1));
    footer->setBackgroundColor(platform::gfx::Color::clearColor());
    return footer;
}

// Sending

void KVArtificialServiceViewController::textViewDidChange(platform::ui::TextView& textView)
{
    // The platform's text view has taken the change when it tells, so the bar follows at once.
    textDidChange(textView);
}

double KVArtificialServiceViewController::getTextViewContentHeight(platform::ui::TextView& textView) const
{
    return textView.sizeThatFits(platform::gfx::Size(textView.frame().size.width, 0)).height;
}

void KVArtificialServiceViewController::textViewDidBeginEditing(platform::ui::TextView&)
{
    if (previousTextViewContentHeight_ == 0)
        previousTextViewContentHeight_ = textViewContentDefaultHeight_;
}

void KVArtificialServiceViewController::textViewDidEndEditing(platform::ui::TextView& textView)
{
    if (textView.isFirstResponder())
        textView.resignFirstResponder();
}

void KVArtificialServiceViewController::textDidChange(platform::ui::TextView& textView)
{
    // The bar grows with the text up to three lines; from the fourth on it keeps its height and the
    // text scrolls inside it.
    const double oneLine = textViewContentDefaultHeight_;
    const double lineHeight = textView.font().lineHeight();
    double height = getTextViewContentHeight(textView);
    const long lines = lineHeight > 0 ? static_cast<long>(height / lineHeight) : 1;
    // A change from code before any editing began starts from the one line the bar shows.
    const double previous = previousTextViewContentHeight_ == 0 ? oneLine : previousTextViewContentHeight_;
    double change = height - previous;
    if (previous == oneLine) {
        if (lines > 3) {
            change = kPasteGrowth;
            height = previous + kPasteGrowth;
        }
    } else if (lines >= 4) {
        const double kept = myTextViewDefaultHeightConstant_ + previous - oneLine;
        inputView_->setMyTextViewHeightConstraint(kept);
        textView.setContentSize(platform::gfx::Size(textView.frame().size.width, change + kept));
        textView.setContentOffset(platform::gfx::Point(0, std::max(0.0, change)), true);
        textView.setNeedsDisplay();
        return;
    }
    if (change == 0)
        return;
    textView.setContentOffset(platform::gfx::Point(0, 0), false);
    inputViewHeightConstraint_ += change;
    const double textHeight = inputView_->myTextViewHeightConstraint() + change;
    auto weak = weakSelf();
    platform::ui::View::animateWithDuration(kPanelAnimation, [weak, textHeight] {
        if (auto self = weak.lock()) {
            self->inputView_->setMyTextViewHeightConstraint(textHeight);
            self->layoutInputBar();
        }
    });
    textView.setNeedsDisplay();
    scrollToBottomAnimated(false);
    previousTextViewContentHeight_ = height;
}

bool KVArtificialServiceViewController::shouldChangeTextInRange(
    platform::ui::TextView&, platform::Range, const std::string& replacement)
{
    if (replacement == "\n") {
        sendTextmessage();
        return false;
    }
    return true;
}

void KVArtificialServiceViewController::sendTextmessage()
{
    if (chatState().status() == 3) {
        showTip(kSessionEndedTip);
        return;
    }
    const std::string text = inputTextView()->text();
    if (text.empty()) {
        showTip(kEmptyTextTip);
        return;
    }
    if (unicodeLengthOfString(text) > 200) {
        showTip(kTooLongTip);
        return;
    }
    inputTextView()->setText({});
    textViewDidChange(*inputTextView());
    const long row = displayTextBubbleView(text, true, false);
    if (chatState().status() == 2)
        sendTextMessgeRequest(text, row);
}

void KVArtificialServiceViewController::selectFAQString(const std::string& question)
{
    if (chatState().status() == 3) {
        showTip(kSessionEndedTip);
        return;
    }
    if (!isFAQListEnable_)
        return;
    isFAQListEnable_ = false;
    if (FAQListEnableTimer_)
        FAQListEnableTimer_->invalidate();
    auto weak = weakSelf();
    FAQListEnableTimer_ = platform::Timer::scheduled(2, false, [weak](platform::Timer&) {
        if (auto self = weak.lock())
            self->isFAQListEnable_ = true;
    });
    const long row = displayTextBubbleView(question, true, false);
    if (chatState().status() == 2)
        sendTextMessgeRequest(question, row);
}

void KVArtificialServiceViewController::selectEmojiName(const std::string& emojiName)
{
    if (chatState().status() == 3) {
        showTip(kSessionEndedTip);
        return;
    }
    const std::string code = OnlineServiceEmojiTable::codeForName(emojiName);
    const long row = displayEmojiBubbleView(emojiName, true);
    if (chatState().status() == 2)
        sendEmojiMessgeRequest(code, row);
}

void KVArtificialServiceViewController::selectAtachmentType(int type)
{
    if (type == 0)
        showPhotoViewController();
    else if (type == 1)
        showCamera();
    else if (type == 2)
        showOrHideFAQ();
}

void KVArtificialServiceViewController::showPhotoViewController()
{
    auto picker = DisplayPhotoListViewController::create();
    auto weak = weakSelf();
    picker->setSelectImageDataBlock([weak](const DisplayPhotoListViewController::Assets& assets) {
        auto self = weak.lock();
        if (!self)
            return;
        std::vector<std::shared_ptr<platform::gfx::Image>> pictures;
        for (const auto& asset : assets)
            if (auto picture = asset->fullScreenImage())
                pictures.push_back(picture);
        self->sendPictures(pictures);
    });
    presentViewController(KVAuthNavigationController::initWithRootViewController(picker), true);
}

// The camera's delegate: a taken picture goes to the chat (and the album), a cancel just closes.
class KVArtificialServiceViewController::CameraDelegate : public platform::ui::ImagePickerControllerDelegate {
public:
    explicit CameraDelegate(std::weak_ptr<KVArtificialServiceViewController> page)
        : page_(std::move(page))
    {
    }
    void imagePickerController(
        platform::ui::ImagePickerController& picker, const platform::ui::ImagePickerMediaInfo& info) override
    {
        picker.dismissViewControllerAnimated(true);
        auto page = page_.lock();
        if (!page || info.mediaType != platform::ui::ImagePickerMediaInfo::kMediaTypeImage
            || !info.originalImage)
            return;
        page->sendTakenPicture(info.originalImage);
    }
    void imagePickerControllerDidCancel(platform::ui::ImagePickerController& picker) override
    {
        picker.dismissViewControllerAnimated(true);
    }

private:
    std::weak_ptr<KVArtificialServiceViewController> page_;
};

void KVArtificialServiceViewController::showCamera()
{
    if (!platform::ui::ImagePickerController::isSourceTypeAvailable(
            platform::ui::ImagePickerControllerSourceType::Camera)) {
        presentSheet(view(), kNoCameraTip);
        return;
    }
    cameraDelegate_ = std::make_shared<CameraDelegate>(weakSelf());
    imagePickerVC_ = platform::ui::ImagePickerController::create();
    imagePickerVC_->setSourceType(platform::ui::ImagePickerControllerSourceType::Camera);
    imagePickerVC_->setDelegate(cameraDelegate_);
    presentViewController(imagePickerVC_, true);
    auto weak = weakSelf();
    platform::RunLoop::main().addTimer(0.2, false, [weak] {
        if (auto self = weak.lock())
            self->judgeCameraIsAuth();
    });
}

void KVArtificialServiceViewController::judgeCameraIsAuth()
{
    const auto status = platform::device::Camera::authorizationStatus();
    if (status != platform::device::CameraAuthorization::Restricted
        && status != platform::device::CameraAuthorization::Denied)
        return;
    cameraAlert_ = platform::ui::AlertView::create(
        kNoCameraAccessTitle, "请在‘设置->隐私->相机’中设置为打开状态", cameraAlertDelegate(), "知道了");
    cameraAlert_->show();
}

std::weak_ptr<platform::ui::AlertViewDelegate> KVArtificialServiceViewController::cameraAlertDelegate()
{
    // Closing the alert closes the camera as well.
    struct Closer : platform::ui::AlertViewDelegate {
        std::weak_ptr<KVArtificialServiceViewController> page;
        void clickedButtonAtIndex(platform::ui::AlertView&, long) override
        {
            if (auto self = page.lock())
                if (self->imagePickerVC_)
                    self->imagePickerVC_->dismissViewControllerAnimated(true);
        }
    };
    auto closer = std::make_shared<Closer>();
    closer->page = weakSelf();
    cameraAlertCloser_ = closer;
    return closer;
}

void KVArtificialServiceViewController::sendTakenPicture(const std::shared_ptr<platform::gfx::Image>& picture)
{
    if (chatState().status() == 3) {
        showTip(kSessionEndedTip);
        return;
    }
    // A new photo is kept in the album too.
    platform::device::PhotoLibrary::create()->writeImageToSavedPhotosAlbum(
        picture, [](const std::string&, const std::string&) {});
    const long row = displayImageBubbleView(picture, {}, true, true);
    if (chatState().status() == 2)
        sendImageMessgeRequest(picture, row);
}

void KVArtificialServiceViewController::imageButtonAction(long row)
{
    if (row < 0 || row >= static_cast<long>(messageDataArr_.size()))
        return;
    inputTextView()->resignFirstResponder();
    const auto& record = messageDataArr_[static_cast<std::size_t>(row)];
    if (!record->messageImage)
        return;
    auto window = platform::ui::Application::shared().keyWindow();
    if (!window)
        return;
    Rect from = window->bounds();
    if (auto cell = chatTableView_->cellForRowAtIndexPath(IndexPath(row, 0)))
        if (auto bubble
            = std::dynamic_pointer_cast<KVImageBubbleView>(cell->contentView()->viewWithTag(kBubbleTag)))
            from = bubble->imageButton()->convertRectToView(bubble->imageButton()->bounds(), window.get());
    fullScreenFrom_ = from;
    fullScreenPhoto_ = RBPhotoView::initWithFrame(from);
    fullScreenPhoto_->setMyImage(record->messageImage);
    fullScreenPhoto_->setBackgroundColor(platform::gfx::Color::blackColor());
    fullScreenPhoto_->setAccessibilityIdentifier("chat.fullScreenPicture");
    fullScreenPhoto_->setPhotoViewDelegate(std::static_pointer_cast<RBPhotoViewDelegate>(
        std::static_pointer_cast<KVArtificialServiceViewController>(shared_from_this())));
    window->addSubview(fullScreenPhoto_);
    auto photo = fullScreenPhoto_;
    const Rect to = window->bounds();
    platform::ui::View::animateWithDuration(
        0.4, [photo, to] { photo->setFrame(to); }, [photo](bool) { photo->adjustFrame(); });
}

void KVArtificialServiceViewController::photoViewSingleTap(RBPhotoView& photoView)
{
    if (!fullScreenPhoto_ || &photoView != fullScreenPhoto_.get())
        return;
    auto photo = fullScreenPhoto_;
    fullScreenPhoto_.reset();
    const Rect back = fullScreenFrom_;
    platform::ui::View::animateWithDuration(
        0.4,
        [photo, back] {
            photo->setFrame(back);
            photo->adjustFrame();
        },
        [photo](bool) { photo->removeFromSuperview(); });
}

void KVArtificialServiceViewController::sendPictures(
    const std::vector<std::shared_ptr<platform::gfx::Image>>& pictures)
{
    for (const auto& picture : pictures) {
        if (chatState().status() == 3) {
            showTip(kSessionEndedTip);
            return;
        }
        const long row = displayImageBubbleView(picture, {}, false, true);
        if (chatState().status() == 2)
            sendImageMessgeRequest(picture, row);
    }
}

namespace {

std::shared_ptr<OnlineServiceReviceMessageDTO> chatOutgoing(
    const std::string& content, const char* code, long index, std::shared_ptr<platform::gfx::Image> image)
{
    auto record = std::make_shared<OnlineServiceReviceMessageDTO>();
    record->msgContent = content;
    record->msgcode = code;
    record->messageIndex = index;
    record->msgImage = std::move(image);
    return record;
}

} // namespace

void KVArtificialServiceViewController::sendTextMessgeRequest(const std::string& text, long index)
{
    if (endTipTimer_)
        endTipTimer_->invalidate();
    endTipTimer_.reset();
    sendOutgoing(chatOutgoing(text, "100", index, nullptr));
}

void KVArtificialServiceViewController::sendEmojiMessgeRequest(const std::string& code, long index)
{
    sendOutgoing(chatOutgoing(code, "100", index, nullptr));
}

void KVArtificialServiceViewController::sendImageMessgeRequest(
    const std::shared_ptr<platform::gfx::Image>& image, long index)
{
    uploadAndSend(chatOutgoing({}, "101", index, image));
}

void KVArtificialServiceViewController::sendOutgoing(
    const std::shared_ptr<OnlineServiceReviceMessageDTO>& outgoing)
{
    auto weak = weakSelf();
    const long index = static_cast<long>(outgoing->messageIndex);
    Service::sendMessageToServerWithSuccess(
        outgoing->msgContent, outgoing->msgcode,
        [weak, index](const platform::Value&) {
            if (auto self = weak.lock())
                self->updateTableViewCellWithIndex(index, 1);
        },
        [weak, index](const std::string&, const std::string&) {
            if (auto self = weak.lock())
                self->updateTableViewCellWithIndex(index, 2);
        });
}

void KVArtificialServiceViewController::uploadAndSend(
    const std::shared_ptr<OnlineServiceReviceMessageDTO>& outgoing)
{
    auto weak = weakSelf();
    const long index = static_cast<long>(outgoing->messageIndex);
    const platform::Data data = outgoing->msgImage ? outgoing->msgImage->jpegData(1.0) : platform::Data();
    if (data.empty()) {
        updateTableViewCellWithIndex(index, 2);
        return;
    }
    Service::uploadFileWithSuccess(
        data,
        [weak, outgoing](const platform::Value& address) {
            auto self = weak.lock();
            if (!self)
                return;
            outgoing->msgContent = address.isString() ? address.string() : std::string();
            if (outgoing->msgContent.empty()) {
                self->updateTableViewCellWithIndex(static_cast<long>(outgoing->messageIndex), 2);
                return;
            }
            self->sendOutgoing(outgoing);
        },
        [weak, index](const std::string&, const std::string&) {
            if (auto self = weak.lock())
                self->updateTableViewCellWithIndex(index, 2);
        });
}

void KVArtificialServiceViewController::createWaitForSendRequest()
{
    if (waitForSendSent_)
        return;
    waitForSendSent_ = true;
    // Each queued row's result goes to that row itself, wherever it stands in the list now.
    for (const auto& record : waitForSendDataArr_) {
        long row = -1;
        for (std::size_t i = 0; i < messageDataArr_.size(); ++i)
            if (messageDataArr_[i] == record)
                row = static_cast<long>(i);
        if (row < 0)
            continue;
        if (record->messageType == 2)
            sendTextMessgeRequest(record->messageText, row);
        else if (record->messageType == 0)
            sendImageMessgeRequest(record->messageImage, row);
        else if (record->messageType == 1)
            sendEmojiMessgeRequest(OnlineServiceEmojiTable::codeForName(record->messageEmojiName), row);
    }
}
