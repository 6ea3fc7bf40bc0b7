#pragma once
// The event calendar: every tournament of the career in calendar order, generated once for ten
// years when a career starts (57 a year on fixed days), or replaced by a loaded career's list.
// A tournament's position in the list is its identity everywhere (a team's current
// tournament, a match's tournament, a qualifier's main event, record names).
//
// The calendar is one long-lived object, reachable as Events::events while it lives.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "competitions/Tournament.h"

namespace quillor {

class RandomSource;
struct CompetitionContext;
struct MatchOutcome;

// Logos by key. LogoSprite: the key itself when a logo picture has that key, none otherwise (a
// tournament then has no logo). LogoSize: the edge length a logo is drawn at, by its key.
std::optional<std::string> LogoSprite(const std::vector<std::string>& logoKeys,
                                      std::string_view name);
int LogoSize(std::string_view eventName);

class Events {
public:
    // The calendar becomes Events::events. `logoKeys` are the keys that have a logo picture.
    explicit Events(std::vector<std::string> logoKeys = {});
    ~Events();
    Events(const Events&) = delete;
    Events& operator=(const Events&) = delete;

    static inline Events* events = nullptr;

    // Organisers with their logo keys, type labels by prize level, host cities, and the base
    // prize pools (thousands) by prize level.
    static constexpr std::array<const char*, 7> title{
        "EXTM", "StarSeries", "EPL", "Hypecenter", "BOOM Premier", "DH Open", "DH Masters"};
    static constexpr std::array<const char*, 7> logo{"iem", "star", "esl", "hype",
                                                     "blast", "dh", "dh"};
    static constexpr std::array<const char*, 4> type{"Major", "T1 LAN", "T2 LAN", "Online"};
    static constexpr std::array<const char*, 65> cities{
        "Sevilla",   "Sydney",   "Bayern",     "Kiyv",       "Malmo",         "Leipzig",
        "Dallas",    "Moscow",   "Katowice",   "Cologne",    "Bejing",        "Stockholm",
        "Copenhagen", "Budapest", "Berlin",    "Boston",     "New York",      "London",
        "Helsinki",  "Dubai",    "Malta",      "Odense",     "Shanghai",      "Atlanta",
        "Krakow",    "Prague",   "Rotterdam",  "Chicago",    "Valencia",      "Montpellier",
        "Paris",     "Lisbon",   "Leicester",  "Tours",      "Madrid",        "Barcelona",
        "Miami",     "Warsaw",   "Jonkoping",  "Istanbul",   "Montreal",      "Amriswil",
        "Hong Kong", "Belo Horizonte", "Rio",  "Marseille",  "Belgrade",      "Minsk",
        "Cancun",    "Toronto",  "Bucharest",  "Seoul",      "Hamburg",       "Las Vegas",
        "Sao Paulo", "Jakarta",  "Columbus",   "Split",      "Vilnius",       "Birmingham",
        "Milan",     "Vienna",   "Singapore",  "Kemer",      "Melbourne"};
    static constexpr std::array<int16_t, 4> prizePools{2000, 800, 100, 25};

    static constexpr int kEntriesPerYear = 57;
    static constexpr int kDaysPerYear = 360;

    std::vector<std::string> logoKeys;
    std::vector<std::shared_ptr<Tournament>> tournamentList1;

    // Appends 57 × years entries, year by year, each year's in its fixed layout.
    void GenerateTournaments(uint8_t years, RandomSource& random);
    const std::vector<std::shared_ptr<Tournament>>& GetTournaments() const {
        return tournamentList1;
    }
    void SetTournaments(std::vector<std::shared_ptr<Tournament>> list) {
        tournamentList1 = std::move(list);
    }

    // The calendar index of a tournament: the first entry with its start day (start days are
    // unique), -1 when none. At: the entry at a calendar index, none outside the calendar.
    int16_t GetTournamentIndex(const Tournament& tournament) const;
    std::shared_ptr<Tournament> At(int32_t index) const;

    // A played match's result, handed to the tournament at its calendar index.
    void SendResult(CompetitionContext& context, int32_t tournament, const MatchOutcome& outcome);

    // The end of the calendar. LastMatchDay: the day of the calendar's last possible match (a
    // main event's final is on its start day + 6, a qualifier's last group day on + 2); 0 for
    // an empty calendar. CalendarOver: a calendar exists and every entry is finished, or the
    // day has reached its last match day; after that no day brings anything.
    int32_t LastMatchDay() const;
    bool CalendarOver(int32_t day) const;

    // The builders of the calendar's rows. Each draws organiser and city, then per created
    // tournament (qualifier first) its prize deviation and, where paid, its major points.
    // `day` is the start day; `index` the calendar index the qualifier will stand at (its main
    // event follows at index + 1, three days later).
    using Built = std::vector<std::shared_ptr<Tournament>>;
    Built Tier3Q(int32_t day, int32_t index, RandomSource& random) const;
    Built Tier3(int32_t day, RandomSource& random) const;
    Built Tier2Q(int32_t day, int32_t index, RandomSource& random) const;
    Built Tier2(int32_t day, RandomSource& random) const;
    Built Tier1Q(int32_t day, int32_t index, RandomSource& random) const;
    Built Tier1QP(int32_t day, int32_t index, RandomSource& random) const;
    Built Tier1C(int32_t day, RandomSource& random) const;
    Built Tier1CP(int32_t day, RandomSource& random) const;
    Built Tier0QP(int32_t day, int32_t index, RandomSource& random) const;
    Built Tier0P(int32_t day, RandomSource& random) const;
    Built Tier0MP(int32_t day, RandomSource& random) const;

private:
    // One created tournament of a row: its columns and its prize and major-point draws.
    struct Kind;
    std::shared_ptr<Tournament> Make(const Kind& kind, int32_t day, int organiser, int city,
                                     int32_t unlockEvent, RandomSource& random) const;
    Built Single(const Kind& kind, int32_t day, RandomSource& random) const;
    Built WithQualifier(const Kind& qualifier, const Kind& mainEvent, int32_t day, int32_t index,
                        RandomSource& random) const;
};

}  // namespace quillor
