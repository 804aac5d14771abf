/*
 * Shows the details of a transfer and, for a refund, when and where the money goes back.
 * viewDidLoad hands overInfoDTO_ to overView_ and, for status "03", fills the second step from
 * payTypeSignCode_ at once. getOrderPayType takes the other way: it queries the order, and the
 * answer's code is translated into the same type names for updateViewByType. Both need viewDidLoad
 * to have run, since they write into overView_. The refund deadline is computed from the payment
 * time by the date helpers below, without the system's calendar or time zone.
 */
#include "Src/Transfer/Controller/KVTransferOverViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Transfer/Model/KVTransferOverInfoDTO.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"
#include "Src/Transfer/Model/KVTransferSettings.h"
#include "Src/Transfer/View/KVTransferOverView.h"

#include <cstdio>
#include <mutex>

using namespace platform;

namespace {

// Days since 1970-01-01 of a civil date, and back.
long long toDaysFromCivil(long long y, long long m, long long d)
{
    // January and February are counted to the year before, so a year runs from March to February
    // and the leap day falls at its end.
    y -= m <= 2;
    // Integer division truncates toward zero; the shift by 399 makes it round down for negative
    // years, so yoe stays within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year cycle has 146097 days, and the last term makes 1970-01-01 day 0. For 2016-03-01:
    // era 5, yoe 16, doy 0, doe 5844, so 730485 + 5844 - 719468 = 16861.
    return era * 146097 + doe - 719468;
}

// Exact inverse of toDaysFromCivil: 16861 becomes 736329, then era 5, doe 5844, yoe 16, doy 0 and
// mp 0, which is 2016-03-01.
void toCivilFromDays(long long z, long long& y, long long& m, long long& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March as 0, so 10 and 11 are January and February; the next line gives
    // these the year that the March-based count took away.
    m = mp < 10 ? mp + 3 : mp - 9;
    y = yoe + era * 400 + (m <= 2);
}

const gfx::Color kToOrange = gfx::Color::colorWithRed(1.0, 165 / 255.0, 0);

} // namespace

std::shared_ptr<KVTransferOverViewController> KVTransferOverViewController::create()
{
    registerClass();
    return std::shared_ptr<KVTransferOverViewController>(new KVTransferOverViewController());
}

void KVTransferOverViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVTransferOverViewController>(
            kClassName, "", [] { return KVTransferOverViewController::create(); });
    });
}

KVTransferOverViewController::~KVTransferOverViewController()
{
    // The view is null if viewDidLoad never ran.
    if (overView_)
        overView_->removeFromSuperview();
}

// Gives the end of the third weekday after the payment date, skipping Saturdays and Sundays but no
// public holidays. Returns nullopt when the date cannot be read; the time of day is ignored.
std::optional<std::string> KVTransferOverViewController::toBankTime(const std::string& payTime)
{
    const std::string date = payTime.substr(0, payTime.find(' '));
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The trailing %c must find nothing, so exactly three conversions mean a clean date.
    // "2016-3-1" fails on its length, and "2016-03-1x" on the fourth conversion.
    if (date.size() != 10 || std::sscanf(date.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3 || m < 1
        || m > 12 || d < 1 || d > 31)
        return std::nullopt;
    const long long days = toDaysFromCivil(y, m, d);
    long long check_y = 0, check_m = 0, check_d = 0;
    // A day that the month lacks comes back as another date, so the round trip exposes it.
    toCivilFromDays(days, check_y, check_m, check_d);
    if (check_m != m || check_d != d)
        return std::nullopt; // 2016-02-31 and the like
    // 1970-01-01 was a Thursday; 1 = Sunday ... 7 = Saturday.
    const long long weekday = ((days % 7 + 7) % 7 + 4) % 7 + 1;
    // Sunday to Tuesday add 3, Wednesday to Friday add 5 to cross the weekend, Saturday adds 4.
    // Tuesday 2016-03-01 gives Friday 2016-03-04; Friday 2016-03-04 gives Wednesday 2016-03-09.
    const long long add = weekday <= 3 ? 3 : weekday <= 6 ? 5 : 4;
    long long ry = 0, rm = 0, rd = 0;
    toCivilFromDays(days + add, ry, rm, rd);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lld 23:59:59", ry, rm, rd);
    return std::string(buffer);
}

std::string KVTransferOverViewController::adviceText()
{
    return "若逾期未退款,可致电" + KVTransferSettings::customerServiceHotline();
}

void KVTransferOverViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle("账单详情");
    view()->setBackgroundColor(gfx::Color::colorWithRed(237 / 255.0, 237 / 255.0, 237 / 255.0));
    const auto screen = ui::Screen::mainScreen().bounds().size;
    overView_ = KVTransferOverView::initWithFrame({ { 5, 79 }, { screen.width - 10, screen.height - 94 } });
    view()->addSubview(overView_);
    // An empty record stands in when none was set, because the methods below dereference it
    // unchecked.
    if (!overInfoDTO_)
        overInfoDTO_ = std::make_shared<KVTransferOverInfoDTO>();
    overView_->setOverInfoDTO(overInfoDTO_);
    if (overInfoDTO_->overStatus == "03")
        updateViewByType(payTypeSignCode_);
}

// The format must contain exactly one %s, for the deadline. The texts used here stay near 125
// bytes with the date filled in, well within the buffer.
std::string KVTransferOverViewController::refundTimeText(const char* format) const
{
    const auto time = toBankTime(overInfoDTO_->paySuccessTime);
    if (!time) {
        // No readable pay time: the sentence without its date.
        std::string text = format;
        const auto at = text.find("%s前");
        // The counts are UTF-8 bytes: "%s前" is 2 + 3 = 5 and "将于" is 6. So "将于%s前退回" first becomes
        // "将于退回" and then "将退回". Changing the sentences means checking these lengths too.
        if (at != std::string::npos)
            text.erase(at, 5);
        const auto later = text.find("将于");
        if (later != std::string::npos)
            text.replace(later, 6, "将");
        return text;
    }
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, time->c_str());
    return buffer;
}

// Fills the second step by refund route. An unknown type blanks icon, time and title.
void KVTransferOverViewController::updateViewByType(const std::string& payType)
{
    auto& view = *overView_;
    if (payType == "amountPayType") {
        view.setSecondIcon("transfer_over_success.png");
        view.setSecondTimeLabelText(overInfoDTO_->overStatusTime);
        view.secondTitleLabel()->setText(std::string("退款成功"));
        view.secondTitleLabel()->setTextColor(kToOrange);
        return;
    }
    if (payType == "channelPayAmount" || payType == "combPayType") {
        view.setSecondIcon("transfer_over_icon.png");
        const std::string text = payType == "channelPayAmount"
            ? refundTimeText("%s前退回原支付银行账户")
            : refundTimeText("余额支付部分已退款至普路摩账户，银行卡支付部分将于%s前退回原支付银行账户");
        view.setSecondTimeLabelText(text);
        view.secondTitleLabel()->setText(overInfoDTO_->overStatusName);
        // The record is updated before createInfoView(), so whatever that call reads from it is
        // already the new text. overStatusTime is replaced for the bank route alone; the text is
        // derived from paySuccessTime, so a repeated call gives the same result.
        overInfoDTO_->overStatusInfo = adviceText();
        if (payType == "channelPayAmount")
            overInfoDTO_->overStatusTime = text;
        view.createInfoView();
        return;
    }
    view.setSecondIcon("");
    view.setSecondTimeLabelText("");
    view.secondTitleLabel()->setText(std::string());
}

void KVTransferOverViewController::getOrderPayType()
{
    // Leaves before the overlay goes up, since without a request no answer would take it down.
    if (!overInfoDTO_ || KVTransferRequestSupport::isMissing(overInfoDTO_->outOrderNo))
        return;
    displayImageGifOverFlowView(sharedController());
    queryService_ = std::make_shared<KVTransferQueryTradeOrderService>();
    queryService_->delegate = std::static_pointer_cast<KVTransferOverViewController>(sharedController());
    queryService_->transferQueryTradeOrderRequest(overInfoDTO_->outOrderNo);
}

void KVTransferOverViewController::transferQueryTradeOrderCompletionWithRequest(
    bool result, int payTypeCode, const std::optional<std::string>& errorCode)
{
    // Taken down first, so that both outcomes clear it. On failure the page keeps what it showed.
    removeImageGifOverFlowView(sharedController());
    if (!result) {
        presentSheet(sharedController(), errorCode.value_or(""));
        return;
    }
    if (payTypeCode == 0)
        updateViewByType("amountPayType");
    else if (payTypeCode == 2)
        updateViewByType("channelPayAmount");
    else if (payTypeCode == 1)
        updateViewByType("combPayType");
    else {
        // An unlisted code still gets the status name and the hotline advice, but no deadline, as
        // the refund route is not known.
        overView_->setSecondIcon("transfer_over_icon.png");
        overInfoDTO_->overStatusInfo = adviceText();
        overView_->secondTitleLabel()->setText(overInfoDTO_->overStatusName);
        overView_->createInfoView();
    }
}
