// quillor: the game, in a window.
#include <iostream>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "frontend/GameApp.h"
#include "frontend/ScreenTour.h"

namespace {

// Canvas units a phone's camera takes from the edge it sits at, in landscape.
constexpr float kPhoneNotch = 96;

// "1280x720" as two numbers, each at least the smallest window the game lays out in.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first 'x', so for "1280x720" x is 4. Width and height are written as soon as
    // each half is read, so after a false return they may hold partial or out-of-range values and
    // must not be used.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        std::size_t used = 0;
        width = std::stoi(text.substr(0, x), &used);
        // std::stoi stops quietly at the first character that is no digit, so the count it used
        // must cover the whole half: "12a0x720" uses 2 of 4 characters and is refused.
        if (used != x) return false;
        height = std::stoi(text.substr(x + 1), &used);
        // In "1280x720" the second half is 8 - 4 - 1 = 3 characters long. A second 'x', as in
        // "1280x720x2", fails here, with 3 characters used out of 5.
        if (used != text.size() - x - 1) return false;
    } catch (const std::exception&) {
        // std::stoi throws when a half is empty or has no number ("x720"), and when the number
        // does not fit an int.
        return false;
    }
    return width >= 320 && height >= 240 && width <= 16384 && height <= 16384;
}

// "all" is no single language and gives nullopt, so callers deal with it before they use the
// result.
std::optional<quillor::Language> ParseLanguage(const std::string& code) {
    if (code == "en") return quillor::Language::English;
    if (code == "ru") return quillor::Language::Russian;
    if (code == "de") return quillor::Language::German;
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Quillor: manage a team of a five-a-side tactical shooter through a ten-year "
                 "career.\nThe headless tools (a career without a window, the world data, "
                 "simulated matches) are in quillor-sim."};
    quillor::GameOptions options;
    // Set before parsing, so that --world-dir can replace it afterwards.
    options.worldDir = quillor::FindWorldDir();

    std::string dataDir;
    app.add_option("--data-dir", dataDir,
                   "Folder of your career (default: $QUILLOR_DATA_DIR, else "
                   "$XDG_DATA_HOME/quillor or ~/.local/share/quillor)");
    // 0 stands for "not given": the range check applies only to a value from the command line, so
    // 0 cannot be typed.
    int career = 0;
    app.add_option("--career", career,
                   "Open career 1, 2 or 3 of the data folder (a new one in a free slot) without "
                   "the list of careers")
        ->check(CLI::Range(1, 3));
    std::string window;
    app.add_option("--window", window, "Window size in points, for example 1600x900");
    app.add_flag("--fullscreen", options.fullscreen, "Start fullscreen (F11 or Alt+Enter toggles)");
    std::string language;
    app.add_option("--lang", language,
                   "Interface language of a first run: en, ru or de (afterwards the "
                   "settings hold); with --tour also all")
        ->check(CLI::IsMember({"en", "ru", "de", "all"}));
    std::string tour;
    app.add_option("--tour", tour,
                   "Write a screenshot of every screen and a report of layout faults into "
                   "this folder, without a window, and exit");
    std::string size = "1920x1080";
    app.add_option("--size", size,
                   "With --tour: the drawn size, for example 2340x1080 (2:1 and wider keep "
                   "the left edge clear of a phone's camera)");
    std::string worldDir;
    // The empty group name keeps this option out of the help text while it still parses.
    app.add_option("--world-dir", worldDir, "Folder of the initial world data")->group("");

    // The macro returns from main by itself on --help or a bad argument, so nothing below runs
    // then.
    CLI11_PARSE(app, argc, argv);
    if (!worldDir.empty()) options.worldDir = worldDir;
    if (!dataDir.empty()) options.dataDir = dataDir;
    if (career != 0) options.career = career;

    // The tour comes before the checks for a game, because "all" is valid only here. It takes over
    // the world folder, but not the career, data folder or window options.
    if (!tour.empty()) {
        quillor::TourOptions tourOptions;
        tourOptions.outDir = tour;
        tourOptions.worldDir = options.worldDir;
        if (!ParseSize(size, tourOptions.width, tourOptions.height)) {
            std::cerr << "quillor: --size wants WIDTHxHEIGHT, for example 2340x1080\n";
            return 2;
        }
        // A phone's shape (2:1 and wider) has a camera cut into one of its short edges: the
        // tour keeps the left one clear as such a phone would.
        if (tourOptions.width >= 2 * tourOptions.height) tourOptions.insets.left = kPhoneNotch;
        const std::string languages = language.empty() ? "en" : language;
        if (language == "all") {
            tourOptions.languages = {quillor::Language::English, quillor::Language::Russian,
                                     quillor::Language::German};
        } else {
            // The dereference relies on the IsMember check: with "all" handled above and an empty
            // choice turned into "en", only en, ru and de get here.
            tourOptions.languages = {*ParseLanguage(languages)};
        }
        return quillor::RunTour(tourOptions);
    }

    if (language == "all") {
        std::cerr << "quillor: --lang all is for --tour; a game runs in one language\n";
        return 2;
    }
    if (!window.empty()) {
        int width = 0;
        int height = 0;
        if (!ParseSize(window, width, height)) {
            std::cerr << "quillor: --window wants WIDTHxHEIGHT (at least 320x240), for example "
                         "1600x900\n";
            return 2;
        }
        options.width = width;
        options.height = height;
    }
    // Without --lang the field keeps its own default. "all" has already been turned away above.
    if (!language.empty()) options.language = ParseLanguage(language);
    return quillor::RunGame(options);
}
