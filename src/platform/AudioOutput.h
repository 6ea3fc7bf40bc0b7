#pragma once
// Sound: one output with a volume from 0 to 1 that plays a clip once. The silent output keeps
// the volume and counts the clips, for headless runs and tests.

#include <string>
#include <vector>

namespace quillor {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void SetVolume(float volume) = 0;
    virtual float Volume() const = 0;
    virtual void PlayOnce(const std::string& clip) = 0;
};

class SilentAudio final : public AudioOutput {
public:
    void SetVolume(float volume) override {
        volume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    }
    float Volume() const override { return volume_; }
    void PlayOnce(const std::string& clip) override { played.push_back(clip); }

    std::vector<std::string> played;

private:
    float volume_ = 1.0f;
};

}  // namespace quillor
