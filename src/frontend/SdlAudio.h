#pragma once
// The game's sound output on SDL_mixer: the clips of data/sounds (one OGG file per clip name)
// played once each at the output's volume, which changes at once, also for clips playing.
// Without a sound device (a server, CI) Open gives the silent output and the game runs the same.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/AudioOutput.h"

struct Mix_Chunk;

namespace quillor {

class Log;

class SdlAudio final : public AudioOutput {
public:
    // The audio subsystem of SDL must not be started yet; the output owns it from here.
    static std::unique_ptr<AudioOutput> Open(const std::filesystem::path& soundsFolder, Log& log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void SetVolume(float volume) override;
    float Volume() const override { return volume_; }
    // A clip the folder does not have plays nothing.
    void PlayOnce(const std::string& clip) override;

    // The clips read, by name.
    std::size_t ClipCount() const { return clips_.size(); }
    bool HasClip(const std::string& clip) const { return clips_.count(clip) != 0; }

private:
    SdlAudio() = default;

    std::map<std::string, Mix_Chunk*> clips_;
    float volume_ = 1.0f;
};

}  // namespace quillor
