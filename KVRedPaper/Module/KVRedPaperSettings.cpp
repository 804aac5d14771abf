#include "KVRedPaper/Module/KVRedPaperSettings.h"

#include <array>
#include <mutex>

namespace {

struct KVRedPaperSettingsState {
    std::mutex mutex;
    std::array<std::string, 4> bases;
    std::string notSignedInMessage;
    std::string noShareLinkMessage;
    std::string albumSaveFailedMessage;
};

void kvRedPaperSettingsDefaults(KVRedPaperSettingsState& state)
{
    state.bases = { "https://hb-test1.wallet.invalid/ridozaze/", "https://hb-pre.wallet.invalid/ridozaze/",
        "https://hb-test2.wallet.invalid/ridozaze/", "https://hb.wallet.invalid/ridozaze/" };
    state.notSignedInMessage = "登录已失效，请重新登录";
    state.noShareLinkMessage = "暂无可复制的任务链接";
    state.albumSaveFailedMessage = "暗号图片保存失败，请稍后再试";
}

KVRedPaperSettingsState& kvRedPaperSettingsState()
{
    // Made once and never destroyed: the module reads it from static start-up to exit.
    static auto* state = [] {
        auto* made = new KVRedPaperSettingsState;
        kvRedPaperSettingsDefaults(*made);
        return made;
    }();
    return *state;
}

} // namespace

std::string KVRedPaperSettings::baseURLOfEnvironment(long environment)
{
    if (environment < 0 || environment > 3)
        return {};
    auto& state = kvRedPaperSettingsState();
    std::lock_guard lock(state.mutex);
    return state.bases[static_cast<std::size_t>(environment)];
}

void KVRedPaperSettings::setBaseURLOfEnvironment(long environment, std::string baseURL)
{
    if (environment < 0 || environment > 3)
        return;
    auto& state = kvRedPaperSettingsState();
    std::lock_guard lock(state.mutex);
    state.bases[static_cast<std::size_t>(environment)] = std::move(baseURL);
}

std::string KVRedPaperSettings::notSignedInMessage()
{
    auto& state = kvRedPaperSettingsState();
    std::lock_guard lock(state.mutex);
    return state.notSignedInMessage;
}

void KVRedPaperSettings::setNotSignedInMessage(std::string message)
{
    auto& state = kvRedPaperSettingsState();
    std::lock_guard lock(state.mutex);
    state.notSignedInMessage = std::move(message);
}

std::string KVRedPaperSettings::noShareLinkMessage()
{
    auto& state = kvRedPaperSettingsState();
    std::lock_guard lock(state.mutex);
    return state.noShareLinkMessage;
}

void KVRedPaperSettings::setNoShareLinkMessage(std::string message)
{
    auto& state = kvRedPaperSettingsState();
    std::lock_guard lock(state.mutex);
    state.noShareLinkMessage = std::move(message);
}

std::string KVRedPaperSettings::albumSaveFailedMessage()
{
    auto& state = kvRedPaperSettingsState();
    std::lock_guard lock(state.mutex);
    return state.albumSaveFailedMessage;
}

void KVRedPaperSettings::setAlbumSaveFailedMessage(std::string message)
{
    auto& state = kvRedPaperSettingsState();
    std::lock_guard lock(state.mutex);
    state.albumSaveFailedMessage = std::move(message);
}

void KVRedPaperSettings::reset()
{
    auto& state = kvRedPaperSettingsState();
    std::lock_guard lock(state.mutex);
    kvRedPaperSettingsDefaults(state);
}
