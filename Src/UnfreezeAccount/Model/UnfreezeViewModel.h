#pragma once

#include "Platform/Foundation/Value.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class PersonalFilePreViewModel;

// What the appeal page shows and submits, from the appeal information of the freeze decision: the
// frozen account, the earlier appeal's state, one photo slot per document still wanted (in order)
// and the documents a rejected appeal already holds, submitted again unchanged.
class UnfreezeViewModel {
public:
    static std::shared_ptr<UnfreezeViewModel> viewModelWithObjects(const platform::Value& appealInfo);

    std::vector<std::shared_ptr<PersonalFilePreViewModel>> cellViewModels;
    std::string accountString;
    std::string accountNo;
    long riskType = 0; // 0 none, 1 "ACCOUNT_CHEAT", 2 "CARD_CHEAT"
    bool hasApp = false;
    long auditResult = 0; // 0 none or other, 1 rejected ("0"), 2 "1", 3 under review ("2")
    std::string auditOpinion;
    std::vector<std::string> fileCoeds;
    // Code to stored file name, in the order the earlier appeal listed them.
    std::vector<std::pair<std::string, std::string>> uploadedFiles;

private:
    void setCellData(const std::vector<std::string>& ownFamily);
};
