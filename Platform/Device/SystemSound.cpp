/*
 * Maps ids to sound files and logs the file behind each play, all in one mutex-guarded state. An
 * id has to come from createSystemSoundID and still be registered for a play to be recorded.
 */
#include "Platform/Device/SystemSound.h"

#include "Platform/Foundation/FileManager.h"

#include <map>
#include <mutex>

namespace platform::device {

namespace {

struct SoundState {
    std::mutex mutex;
    // Starts at 1 because 0 is the failure result.
    SystemSound::SoundID next = 1;
    std::map<SystemSound::SoundID, std::string> files;
    std::vector<std::string> played;
};

SoundState& soundState()
{
    static SoundState state;
    return state;
}

} // namespace

SystemSound::SoundID SystemSound::createSystemSoundID(const std::string& path)
{
    bool isDirectory = false;
    if (path.empty() || !FileManager::fileExists(path, isDirectory) || isDirectory)
        return 0;
    auto& state = soundState();
    std::lock_guard lock(state.mutex);
    // Registering the same file twice gives two ids, each disposed on its own.
    const SoundID id = state.next++;
    state.files[id] = path;
    return id;
}

void SystemSound::playSystemSound(SoundID sound)
{
    auto& state = soundState();
    std::lock_guard lock(state.mutex);
    const auto found = state.files.find(sound);
    // An unknown or disposed id, 0 included, is ignored.
    if (found != state.files.end())
        state.played.push_back(found->second);
}

void SystemSound::disposeSystemSoundID(SoundID sound)
{
    auto& state = soundState();
    std::lock_guard lock(state.mutex);
    // The log holds paths rather than ids, so earlier plays of this sound stay listed.
    state.files.erase(sound);
}

std::vector<std::string> SystemSound::playedSounds()
{
    auto& state = soundState();
    std::lock_guard lock(state.mutex);
    return state.played;
}

void SystemSound::reset()
{
    auto& state = soundState();
    std::lock_guard lock(state.mutex);
    // The id counter is left running, so an id kept from before the reset doesn't come to mean the
    // next sound registered.
    state.files.clear();
    state.played.clear();
}

} // namespace platform::device
