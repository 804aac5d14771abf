#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::device {

// Short system sounds made from a sound file. A Linux machine plays nothing aloud: each play is
// recorded (the file played), so the host and tests can tell which sounds a page made. Thread-safe.
class SystemSound {
public:
    using SoundID = std::uint32_t;

    // A new id for a readable file; 0 (no sound) when the file is missing.
    static SoundID createSystemSoundID(const std::string& path);
    static void playSystemSound(SoundID sound);
    static void disposeSystemSoundID(SoundID sound);

    // The files played so far, oldest first; reset forgets them and every id.
    static std::vector<std::string> playedSounds();
    static void reset();
};

} // namespace platform::device
