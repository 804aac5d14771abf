/*
 * Holds the launch limits in one shared object, created on first use and never deleted, and
 * overwrites them from each reply.
 */
#include "KVRedPaper/Model/KVRedPaperLaunchConfigDTO.h"

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

KVRedPaperLaunchConfigDTO& KVRedPaperLaunchConfigDTO::sharedInstance()
{
    static auto* instance = new KVRedPaperLaunchConfigDTO;
    return *instance;
}

void KVRedPaperLaunchConfigDTO::fillFromDictionary(const platform::Value& data)
{
    timeMaxPerson_ = static_cast<long>(data["timeMaxPerson"].integerValue());
    peopleMaxPerson_ = static_cast<long>(data["peopleMaxPerson"].integerValue());
    // Fen to whole yuan, the fraction dropped.
    peopleMaxMoney_ = static_cast<long>(data["peopleMaxMoney"].integerValue() / 100);
    // The integer division keeps the limit in whole yuan: 2050 fen allow 20, and anything under
    // 100 fen gives 0.
    timeMaxMoney_ = static_cast<long>(data["timeMaxMoney"].integerValue() / 100);
    timeOptions_ = EncodeStringFromDictionary(data, "timeOptions").value_or("");
}
