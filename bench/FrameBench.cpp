/*
 * Hooks into the screenshot tour and, when it reports a state named in `measured`, redraws and
 * presents that state `options.frames` times, keeping the median and the 99th percentile. Floor
 * goes through the same Time loop, so both sides of the ratio include the present. The first-frame
 * times come from the tour's report and are joined in by state name once Tour has returned. The
 * result is a JSON array, compact or indented.
 */
#include "FrameBench.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frontend/GameApp.h"
#include "frontend/GameWindow.h"
#include "frontend/ScreenTour.h"
#include "platform/ScratchFolder.h"

namespace quillor::bench {

namespace {

struct Figures {
    std::string state;
    double p50 = 0;
    double p99 = 0;
    double first = 0;
};

double Milliseconds(Uint64 from, Uint64 to) {
    // The ticks are subtracted as integers before the cast, so a large counter value loses no
    // precision. At 1,000,000,000 ticks per second, a span of 2,500,000 gives 2.5.
    return static_cast<double>(to - from) * 1000 / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Frame times of `frames` runs of `frame`, each followed by the present.
std::vector<double> Time(GameWindow& window, int frames, const std::function<void()>& frame) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const Uint64 start = SDL_GetPerformanceCounter();
        frame();
        window.Present();
        times.push_back(Milliseconds(start, SDL_GetPerformanceCounter()));
    }
    // Quantile indexes straight into this vector, so it has to be in ascending order.
    std::sort(times.begin(), times.end());
    return times;
}

double Quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    // The position is cut down to a whole index, with no interpolation. For 600 times, q = 0.5
    // gives 299.5 and reads index 299; q = 0.99 gives 593.01 and reads index 593.
    const auto at = static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

// The floor: one texture the size of the drawable copied whole, then presented.
double Floor(GameWindow& window, int frames) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(window.Renderer(), &w, &h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 20, 30, 40, 255));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(window.Renderer(), surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);  // a plain copy
    const std::vector<double> times = Time(window, frames, [&] {
        SDL_RenderCopy(window.Renderer(), texture, nullptr, nullptr);
    });
    SDL_DestroyTexture(texture);
    return Quantile(times, 0.5);
}

}  // namespace

int RunFrameBench(const FrameOptions& options) {
    const std::vector<std::string> measured = {"match", "transferslist", "statteams", "menu"};
    std::vector<Figures> figures;
    double floorBefore = 0;
    double floorAfter = 0;

    const ScratchFolder scratch("quillor-frame");
    if (scratch.Path().empty()) {
        std::cerr << "quillor-bench frame: no temporary folder\n";
        return 1;
    }
    TourOptions tour;
    tour.outDir = scratch.Path();
    tour.worldDir = FindWorldDir();
    tour.width = options.width;
    tour.height = options.height;
    std::vector<TourState> states;
    tour.onState = [&](const std::string& state, const LayoutTree&, GameWindow& window,
                       const std::function<void()>& draw) {
        // Zero stands for "not measured yet". This comes before the filter on names, so the first
        // floor is taken at the first state reported, whether or not it is a measured one.
        if (floorBefore == 0) floorBefore = Floor(window, options.frames);
        if (std::find(measured.begin(), measured.end(), state) == measured.end()) return;
        // A state reported again keeps the figures of its first visit.
        if (std::any_of(figures.begin(), figures.end(),
                        [&](const Figures& f) { return f.state == state; })) {
            return;
        }
        const std::vector<double> times = Time(window, options.frames, draw);
        figures.push_back({state, Quantile(times, 0.5), Quantile(times, 0.99), 0});
        // Overwritten after each measured state, so it ends as the floor after the last one.
        floorAfter = Floor(window, options.frames);
    };
    const TourReport report = Tour(tour);
    if (!report.problem.empty()) {
        std::cerr << "quillor-bench frame: " << report.problem << '\n';
        return 1;
    }
    for (Figures& f : figures) {
        for (const TourState& state : report.states) {
            if (state.name == f.state) {
                f.first = state.firstFrameMs;
                break;
            }
        }
    }

    // The faster floor is the divisor for the whole run: with floors of 2.0 and 2.5 ms, a median
    // of 6 ms gives a ratio of 3.
    const double floor = std::min(floorBefore, floorAfter);
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const Figures& f : figures) {
        out.push_back({{"state", f.state},
                       {"frame_ms_p50", f.p50},
                       {"frame_ms_p99", f.p99},
                       {"floor_ms", floor},
                       {"ratio", f.p50 / floor},
                       {"first_frame_ms", f.first},
                       {"first_to_p50", f.first / f.p50}});
    }
    if (options.json) {
        std::cout << out.dump() << '\n';
    } else {
        std::cout << out.dump(2) << '\n';
    }
    return 0;
}

}  // namespace quillor::bench
