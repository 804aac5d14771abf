#pragma once

#include "Platform/Foundation/Value.h"
#include "Src/Global/PageClass/KVNamedPage.h"

#include <memory>
#include <string>

// The securities account-opening kit in its least form until the kit is built: its shared engine
// start and its entry page, made with the kit's five parameters, which it shows by name and keeps for
// the kit. The channel address, key and user id are settings (KVWebSettings).
class KVCloudOpenAccountKit {
public:
    static void startEngine();
    static bool isEngineStarted();
    // {"channel_url", "channel_key", "sec_name_en", "channel_seq": "test", "channel_userid"}.
    static platform::Value parametersForSecName(const std::string& secNameEn);
};

class KVCloudOpenAccountViewController : public KVNamedPage {
public:
    static std::shared_ptr<KVCloudOpenAccountViewController> create(platform::Value parameters);
    const platform::Value& parameters() const { return parameters_; }

protected:
    explicit KVCloudOpenAccountViewController(platform::Value parameters);

private:
    platform::Value parameters_;
};
