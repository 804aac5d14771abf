/*
 * Turns the appeal information, a loosely typed dictionary, into the data of the appeal page. The
 * factory first reads the account and the audit state, then sorts the listed documents into codes
 * still to be photographed and files already stored, and falls back to the default codes of the
 * risk type's family when no code is wanted. The photo slots are built last, because setCellData
 * reads hasApp, auditResult and fileCoeds.
 */
#include "Src/UnfreezeAccount/Model/UnfreezeViewModel.h"

#include "Platform/Foundation/ValueText.h"
#include "Src/Global/CertificatePhoto/CertificateDocuments.h"
#include "Src/Global/CertificatePhoto/PersonalFilePreViewModel.h"

#include <algorithm>

using platform::Value;

std::shared_ptr<UnfreezeViewModel> UnfreezeViewModel::viewModelWithObjects(const Value& appealInfo)
{
    auto model = std::make_shared<UnfreezeViewModel>();
    const std::string risk = platform::stringOnly(appealInfo, "riskType");
    // Any other risk text gives 0, and a model with 0 gets no photo slots at the end of this
    // method.
    model->riskType = risk == "CARD_CHEAT" ? 2 : risk == "ACCOUNT_CHEAT" ? 1 : 0;
    model->accountString = platform::stringOnly(appealInfo, "accountString");
    model->accountNo = platform::stringOnly(appealInfo, "accountNo");
    model->hasApp = platform::stringOnly(appealInfo, "hasApp") == "1";
    const std::string audit = platform::stringOnly(appealInfo, "auditResult");
    // Moved up by one to keep 0 for a missing or unknown result: "2" becomes 3.
    model->auditResult = audit == "0" ? 1 : audit == "1" ? 2 : audit == "2" ? 3 : 0;
    model->auditOpinion = platform::stringOnly(appealInfo, "auditOpinion");

    const Value files = appealInfo.isDictionary() ? appealInfo["files"] : Value();
    if (model->hasApp && files.isArray()) {
        for (const auto& entry : files.arrayItems()) {
            const std::string code = platform::stringOnly(entry, "code");
            const std::string file = platform::stringOnly(entry, "file");
            if (code.empty())
                continue;
            // A code listed without a file is a document the user still has to photograph.
            if (file.empty())
                model->fileCoeds.push_back(code);
            else {
                // One stored file per document: a later entry of the same code wins.
                auto& kept = model->uploadedFiles;
                auto same = std::find_if(
                    kept.begin(), kept.end(), [&](const auto& item) { return item.first == code; });
                if (same != kept.end())
                    same->second = file;
                else
                    kept.emplace_back(code, file);
            }
        }
    }
    const auto family = CertificateDocuments::familyOfRiskType(risk);
    // Nothing missing: the whole set is photographed again and nothing stored is resubmitted.
    if (model->fileCoeds.empty()) {
        model->uploadedFiles.clear();
        model->fileCoeds = CertificateDocuments::defaultCodes(family);
    }
    if (model->riskType != 0)
        model->setCellData(CertificateDocuments::defaultCodes(family));
    return model;
}

void UnfreezeViewModel::setCellData(const std::vector<std::string>& ownFamily)
{
    cellViewModels.clear();
    for (const auto& code : fileCoeds) {
        const bool own = std::find(ownFamily.begin(), ownFamily.end(), code) != ownFamily.end();
        // A base document of the other family has no picture, prompt or tint of its own here.
        auto slot = own || CertificateDocuments::isAddedFile(code) ? CertificateDocuments::appealSlot(code)
                                                                   : CertificateDocuments::appealSlot("");
        slot.fileCode = code;
        // The slot state becomes 3 only for a rejected appeal's document of the own family; a code
        // outside ownFamily stays at 1 even then.
        const bool rejected = hasApp && auditResult == 1 && own;
        cellViewModels.push_back(CertificateDocuments::slotModel(slot, rejected ? 3 : 1));
    }
}
