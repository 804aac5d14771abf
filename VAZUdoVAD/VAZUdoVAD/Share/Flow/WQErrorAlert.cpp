/*
 * Shows the alert of the first rule that fits an error's code and returns it; when none fits,
 * nothing is shown and the result is null.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQErrorAlert.h"

#include "Platform/UI/AlertView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"

#include <algorithm>

std::shared_ptr<platform::ui::AlertView> wqShowErrorAlert(const WQError& error,
    const std::shared_ptr<platform::ui::AlertViewDelegate>& target,
    const std::vector<WQErrorAlertRule>& rules)
{
    const auto& code = error.errorCode();
    // A rule without codes fits every error, so it belongs last: placed before a rule for "0052",
    // it would take that code too.
    auto rule = std::find_if(rules.begin(), rules.end(), [&code](const WQErrorAlertRule& candidate) {
        return candidate.codes.empty()
            || std::find(candidate.codes.begin(), candidate.codes.end(), code) != candidate.codes.end();
    });
    if (rule == rules.end())
        return nullptr;
    std::weak_ptr<platform::ui::AlertViewDelegate> delegate;
    if (rule->keepsDelegate)
        delegate = target;
    auto alert = platform::ui::AlertView::create(
        "  ", error.errorMsg().value_or(""), delegate, rule->cancel, rule->others);
    alert->setTag(rule->tag);
    alert->show();
    return alert;
}
