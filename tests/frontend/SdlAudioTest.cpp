// The sound output on SDL_mixer, on SDL's silent "dummy" device.

#include "frontend/SdlAudio.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/Log.h"
#include "support/ShippedData.h"

namespace quillor {
namespace {

// Opens the mixer output on the silent driver, then takes that one object through clip lookup,
// volume and playback. The driver variable is set before Open because SDL reads it when audio is
// initialised, and the log must still hold no warning once the clips are in.
TEST(SdlAudio, EveryClipOfTheGameLoadsAndTheVolumeHoldsWithinItsRange) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    MemoryLog log;
    std::unique_ptr<AudioOutput> output = SdlAudio::Open(test::ShippedUiData().folder / "sounds", log);
    auto* audio = dynamic_cast<SdlAudio*>(output.get());
    ASSERT_NE(audio, nullptr) << "the dummy device opens";
    for (const char* clip : {"enterGame", "tap", "kill", "roundWon", "roundLost", "mapWon", "trophy"}) {
        EXPECT_TRUE(audio->HasClip(clip)) << clip;
    }
    EXPECT_TRUE(log.warnings.empty());
    audio->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(audio->Volume(), 0.5f);
    // 7 is above the range and reads back as 1, so it is neither kept as given nor ignored, which
    // would leave 0.5.
    audio->SetVolume(7);
    EXPECT_FLOAT_EQ(audio->Volume(), 1);
    audio->PlayOnce("enterGame");
    audio->PlayOnce("no such clip");  // plays nothing, breaks nothing
}

}  // namespace
}  // namespace quillor
