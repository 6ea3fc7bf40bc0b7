/*
 * Opens the sound device, loads a folder of OGG clips and plays them by name. Open tries the
 * drivers, then the mixer, and hands back a SilentAudio when either fails, so the caller gets an
 * output in both cases. The clips stay in memory from Open until the destructor, which frees them
 * before it closes the mixer and the audio subsystem.
 */
#include "frontend/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/Log.h"

namespace quillor {

namespace {

constexpr int kChannels = 16;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Starts SDL's audio. Unless the player chose a driver, the sound servers come first and the
// sound card's own driver only where the machine has one: probing that driver on a machine
// without a card fills the terminal with the sound library's complaints.
bool StartAudio() {
    const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
    if (chosen != nullptr && *chosen != '\0') return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    std::error_code ignored;
    const bool card = std::filesystem::exists("/dev/snd", ignored);
    for (const char* driver : {"pipewire", "pulseaudio", "alsa", "android", "coreaudio", "wasapi"}) {
        if (std::string_view(driver) == "alsa" && !card) continue;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
    }
    // With every driver refused, the hint is cleared so that the last name tried does not stay
    // behind in SDL.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "");
    return false;
}

}  // namespace

std::unique_ptr<AudioOutput> SdlAudio::Open(const std::filesystem::path& soundsFolder, Log& log) {
    if (!StartAudio()) return std::make_unique<SilentAudio>();
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudio>();
    }
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    std::error_code error;
    // A folder that cannot be read sets error instead of throwing and yields no entries: the
    // output then opens without clips.
    for (const auto& entry : std::filesystem::directory_iterator(soundsFolder, error)) {
        if (entry.path().extension() != ".ogg") continue;
        Mix_Chunk* chunk = Mix_LoadWAV(entry.path().string().c_str());
        if (chunk == nullptr) {
            log.Warning("sound " + entry.path().filename().string() + ": " + Mix_GetError());
            continue;
        }
        // The clip's name is the file name without its extension: goal.ogg is played as goal.
        audio->clips_.emplace(entry.path().stem().string(), chunk);
    }
    audio->SetVolume(1.0f);
    return audio;
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : clips_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(-1, MixerVolume(volume_));
}

void SdlAudio::PlayOnce(const std::string& clip) {
    const auto found = clips_.find(clip);
    if (found == clips_.end() || volume_ <= 0) return;
    // Channel -1 takes the first free one; with all 16 busy the new clip is dropped and those
    // playing go on.
    Mix_PlayChannel(-1, found->second, 0);
}

}  // namespace quillor
