#pragma once

#include "Platform/Foundation/Value.h"
#include "Src/Global/PageClass/KVNamedPage.h"

#include <functional>
#include <memory>
#include <string>

// The pages the login page opens whose features are not built yet, each a titled named page with the
// operations the login page calls. registerLoginPages() registers their classes; it is idempotent.
void registerLoginNeighbourPages();

// The appeal page of a frozen account, made with the analysed unfreeze information.
class UnfreezeViewController : public KVNamedPage {
public:
    static std::shared_ptr<UnfreezeViewController> create();
    static std::shared_ptr<UnfreezeViewController> initWithUnfreezeInfo(const platform::Value& info);
    const platform::Value& unfreezeInfoDic() const { return unfreezeInfoDic_; }
    void setUnfreezeInfoDic(platform::Value info) { unfreezeInfoDic_ = std::move(info); }

protected:
    UnfreezeViewController();

private:
    platform::Value unfreezeInfoDic_ = platform::Value::dictionary();
};
