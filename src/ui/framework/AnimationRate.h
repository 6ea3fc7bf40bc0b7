#pragma once
// The frame-rate setting as the animations read it. An animation steps once per `frameTime`,
// which doubles from one setting to the next, so that it lasts the same at every setting it
// takes half the steps, each going twice as far: 32, 16 or 8 steps of factor 1, 2 or 4 for
// settings 0, 1 and 2. A setting above 2 animates as 2.

#include <cstddef>

namespace quillor {

struct AnimationRate {
    // The setting as an index into a table of three per-rate values (0, 1 or 2).
    static int Index();
    // Steps of an animation that lasts about 0.25 s, and how far each step goes compared with
    // the slowest setting; for the current setting, or for an index an animation took at its
    // start.
    static int Steps(int index = Index());
    static float Factor(int index = Index());
    // The current setting's entry of a per-rate table.
    template <typename T>
    static const T& Of(const T (&perRate)[3]) {
        return perRate[static_cast<std::size_t>(Index())];
    }
};

}  // namespace quillor
