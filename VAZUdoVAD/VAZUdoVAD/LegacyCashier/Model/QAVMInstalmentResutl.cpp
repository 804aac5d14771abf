/*
 * Turns the legacy plan reply into a list of plan objects and works out which panel row to
 * preselect. The reply's constructor makes one plan for each usable entry; defaultSelectIndex
 * later compares their counts with a default that is set separately, because the constructor does
 * not read one.
 */
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Model/QAVMInstalmentResutl.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

using platform::Value;

namespace {

// Takes the count as a number or as text; any other kind of value gives 0.
long qavInstalmentCount(const Value& value)
{
    if (value.isNumber())
        return static_cast<long>(value.integerValue());
    if (value.isString())
        return static_cast<long>(Value(value.string()).integerValue());
    return 0;
}

} // namespace

QAVMInstalmentInfo::QAVMInstalmentInfo(const Value& dictionary)
{
    if (!dictionary.isDictionary())
        return;
    instalments_ = qavInstalmentCount(dictionary["instalments"]);
    eachWareAmount_ = wqReadText(dictionary["eachWareAmount"]);
    eachWareFee_ = wqReadText(dictionary["eachWareFee"]);
    finalAmount_ = wqReadText(dictionary["finalAmount"]);
    firstWareAmount_ = wqReadText(dictionary["firstWareAmount"]);
    totalFee_ = wqReadText(dictionary["totalFee"]);
}

QAVMInstalmentResutl::QAVMInstalmentResutl(const Value& dictionary)
{
    if (!dictionary.isDictionary())
        return;
    able_ = wqReadFlag(dictionary["able"]) || (dictionary["able"].isBool() && dictionary["able"].boolValue());
    canInstalment_ = wqReadFlag(dictionary["canInstalment"])
        || (dictionary["canInstalment"].isBool() && dictionary["canInstalment"].boolValue());
    // Entries that are not dictionaries are dropped, so positions here can differ from those in
    // the reply. No null is stored, which lets defaultSelectIndex dereference each entry
    // unchecked.
    if (dictionary["instalmentInfos"].isArray())
        for (const auto& plan : dictionary["instalmentInfos"].arrayItems())
            if (plan.isDictionary())
                instalmentInfos_.push_back(std::make_shared<QAVMInstalmentInfo>(plan));
    warning_ = dictionary["warning"];
}

long QAVMInstalmentResutl::defaultSelectIndex() const
{
    if (defaultInstalments_ == std::optional<std::string>("1"))
        return 0;
    const long wanted
        = defaultInstalments_ ? static_cast<long>(Value(*defaultInstalments_).integerValue()) : 0;
    // Plans start at row 1: with counts 3, 6, 12 and default "6", the match is index 1 and the row
    // is 2. Without a match the row is 1; among equal counts the last one wins.
    long found = 0;
    for (long i = 0; i < static_cast<long>(instalmentInfos_.size()); ++i)
        if (instalmentInfos_[i]->instalments() == wanted)
            found = i;
    return found + 1;
}
