#pragma once
// The game clock: the time that routine waits are measured on. It counts whole ticks, never a
// float sum of frame times: at 2^17 s a float can no longer add 1/128, and a wait would never
// end. Frame times of any length are turned into ticks without drift (the part of a tick a
// frame leaves over is carried into the next frame).

#include <cstdint>

namespace quillor {

class GameClock {
public:
    // 2^16 ticks per second: every frame time the game uses (1/128, 1/64, 1/32 s) and every
    // speed factor it sets (1, 2, 4) is a whole number of ticks.
    static constexpr int64_t TicksPerSecond = 65536;

    // A span of seconds as ticks, rounded to the nearest tick; spans below zero count as zero.
    static int64_t ToTicks(double seconds);
    static double ToSeconds(int64_t ticks);

    // Reading the clock.
    int64_t Now() const { return now_; }
    double NowSeconds() const { return ToSeconds(now_); }

    // Advancing: one frame of realSeconds moves the clock by realSeconds × TimeScale().
    // Negative frame times are ignored.
    void Advance(double realSeconds);

    // Speed factor: game time runs this many times faster than real time (0 stops it,
    // values below zero count as zero). A change applies from the next Advance on.
    void SetTimeScale(float scale);
    float TimeScale() const { return timeScale_; }

    // Setting the time outright: tests use it to reach far into a career without running
    // millions of frames. Back to zero ticks and speed 1 with Reset().
    void SetNow(int64_t ticks);
    void Reset();

private:
    int64_t now_ = 0;
    double carry_ = 0.0;  // fraction of a tick left over by earlier frames, in [0, 1)
    float timeScale_ = 1.0f;
};

}  // namespace quillor
