/*
 * Works out when a refund is back and shows it in the second row of a repayment's progress. There
 * are two ways to that row: on loading, a record with status "03" is treated by the pay type code
 * handed in; after getOrderPayType, the service's numeric pay type decides. Both use toBankTime
 * and the same two sentences, but only the first writes into the shared record. The view has to be
 * loaded before either runs, since it creates overView_.
 */
#include "Src/CreditCardRepayment/Controller/KVCCROverViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/CreditCardRepayment/Model/KVCCRReplyDTOs.h"
#include "Src/CreditCardRepayment/View/KVCCROverView.h"

namespace {

std::string overChannelSentence(const std::string& deadline)
{
    return deadline + "前退回原支付银行账户";
}

std::string overCombinedSentence(const std::string& deadline)
{
    return "余额支付部分已退款至普路摩账户，银行卡支付部分将于" + deadline + "前退回原支付银行账户";
}

} // namespace

std::shared_ptr<KVCCROverViewController> KVCCROverViewController::create()
{
    return std::shared_ptr<KVCCROverViewController>(new KVCCROverViewController());
}

std::optional<std::string> KVCCROverViewController::toBankTime(const std::string& time)
{
    // "2024-05-10 14:20:00" is cut to "2024-05-10"; a text without a blank is used whole.
    const auto blank = time.find(' ');
    const std::string day = blank == std::string::npos ? time : time.substr(0, blank);
    platform::DateFormatter formatter(
        "yyyy-MM-dd", platform::Locale::posix(), platform::TimeZone::defaultZone());
    auto date = formatter.date(day);
    if (!date)
        return std::nullopt;
    // Same time zone as the formatter's: the parsed date is midnight there, and in another zone
    // the weekday could be that of the day before.
    const platform::Calendar calendar(platform::TimeZone::defaultZone());
    // 2024-05-10 is a Friday, so weekday is 6, 5 days are added and the result is "2024-05-15
    // 23:59:59".
    const int weekday = calendar.components(*date).weekday.value_or(0); // 1 Sunday ... 7 Saturday
    int add = 0;
    if (weekday == 1 || weekday == 2 || weekday == 3)
        add = 3;
    else if (weekday == 7)
        add = 4;
    else if (weekday >= 4 && weekday <= 6)
        add = 5;
    else
        return std::nullopt;
    platform::DateComponents amount;
    amount.day = add;
    auto deadline = calendar.dateByAdding(amount, *date);
    if (!deadline)
        return std::nullopt;
    return formatter.string(*deadline) + " 23:59:59";
}

void KVCCROverViewController::viewDidLoad()
{
    using namespace platform;
    CommonViewController::viewDidLoad();
    // An empty record keeps the later dereferences valid; its status isn't "03", so the rows stay
    // as the view fills them.
    if (!overInfoDTO_)
        overInfoDTO_ = std::make_shared<KVTransferOverInfoDTO>();
    setTitle(overInfoDTO_->overStatusName);
    view()->setBackgroundColor(gfx::Color::fromHex(0xEDEDED));
    const auto screen = ui::Screen::mainScreen().bounds().size;
    overTableView_
        = ui::TableView::create({ 0, 64, screen.width, screen.height - 64 }, ui::TableViewStyle::Plain);
    overTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    overTableView_->setBackgroundColor(gfx::Color::clearColor());
    overView_ = KVCCROverView::create(screen.width);
    overTableView_->setTableHeaderView(overView_);
    view()->addSubview(overTableView_);
    // Fills the rows from the record first; for status "03" the next step then replaces the second
    // one, so the order matters.
    overView_->setOverInfoDTO(overInfoDTO_);
    if (overInfoDTO_->overStatus == "03")
        updateViewByType(payTypeSignCode_);
}

void KVCCROverViewController::updateViewByType(const std::string& payTypeSignCode)
{
    // A reference into the object handed to setOverInfoDTO, so what is written here is seen by
    // whoever else holds that record.
    auto& record = *overInfoDTO_;
    const std::string deadline = toBankTime(record.paySuccessTime).value_or("");
    if (payTypeSignCode == "amountPayType") {
        overView_->setSecondRow("transfer_over_success.png", "退款成功", record.overStatusTime);
    } else if (payTypeSignCode == "channelPayAmount") {
        // Kept in a variable because the same sentence goes into the row and then into the record,
        // where it replaces the status time.
        const std::string sentence = overChannelSentence(deadline);
        overView_->setSecondRow("transfer_over_icon.png", record.overStatusName, sentence);
        record.overStatusTime = sentence;
        record.overStatusInfo = overView_->createInfoView();
    } else if (payTypeSignCode == "combPayType") {
        overView_->setSecondRow(
            "transfer_over_icon.png", record.overStatusName, overCombinedSentence(deadline));
        record.overStatusInfo = overView_->createInfoView();
    }
}

void KVCCROverViewController::getOrderPayType()
{
    displayImageGifOverFlowView(sharedController());
    if (!statusService_) {
        statusService_ = std::make_unique<KVCCROrderStatusService>();
        statusService_->delegate = std::static_pointer_cast<KVCCROverViewController>(sharedController());
    }
    // The service is asked with the "PCR" prefix that KVCCRViewController::resultOrderNo strips
    // from an order number.
    statusService_->repaymentOrderStatusRequest("PCR" + overInfoDTO_->outOrderNo);
}

void KVCCROverViewController::repaymentOrderStatusWithResult(
    bool result, int payType, const std::optional<std::string>& errorMsg)
{
    removeImageGifOverFlowView(sharedController());
    // A failed query changes no row; the progress stays as it was shown before.
    if (!result) {
        presentSheet(sharedController(), errorMsg.value_or(""));
        return;
    }
    // Counted from the status time here, whereas updateViewByType counts from the time of payment.
    const std::string deadline = toBankTime(overInfoDTO_->overStatusTime).value_or("");
    if (payType == 2) {
        overView_->setSecondRow("transfer_over_icon.png", "退款到账", overChannelSentence(deadline));
        overView_->createInfoView();
    } else if (payType == 1) {
        overView_->setSecondRow("transfer_over_icon.png", "退款到账", overCombinedSentence(deadline));
        overView_->createInfoView();
    } else {
        // Every pay type other than 1 and 2 ends here: the refund is shown as done, with the
        // status time and no deadline.
        overView_->setSecondRow("transfer_over_success.png", "退款成功", overInfoDTO_->overStatusTime);
    }
}
