/*
 * Builds the career's tournament calendar from a fixed yearly table and answers questions about it
 * by index and by day. GenerateTournaments picks one builder per table row; the builder's constant
 * columns pass through Single or WithQualifier to Make, which draws the prize and points and
 * creates the tournament. The draws share one random source in a fixed order, so adding or moving
 * one changes what later draws return. Lookups, the end-of-calendar test and the delivery of
 * results then work on tournamentList1, whose order must stay as generated because a qualifier
 * refers to its main event by index.
 */
#include "competitions/Events.h"

#include <algorithm>

#include "competitions/CompetitionContext.h"
#include "match/MatchHost.h"
#include "platform/RandomSource.h"

namespace quillor {

// --- logos ----------------------------------------------------------------------------------

std::optional<std::string> LogoSprite(const std::vector<std::string>& logoKeys,
                                      std::string_view name) {
    const auto found = std::find(logoKeys.begin(), logoKeys.end(), name);
    if (found == logoKeys.end()) return std::nullopt;
    return *found;
}

// Keys are compared exactly. Two organisers share "dh", so both get 72; any other key, the empty
// one included, gets 56.
int LogoSize(std::string_view eventName) {
    if (eventName == "iem") return 128;
    if (eventName == "dh") return 72;
    return 56;
}

// --- the builders' columns ------------------------------------------------------------------

// What a builder row gives one created tournament: tier, type label, format, registration
// rule, prize level with the range of its deviation (inclusive) and its multiplier, and the
// major points: a fixed base plus a draw of 0 ... span - 1 when span is not 0.
struct Events::Kind {
    uint8_t tier;
    const char* label;
    uint8_t btype;
    uint8_t open;
    // Index into prizePools, so it must stay within 0 to 3; Make does not check it.
    int level;
    int deviationLow;
    int deviationHigh;
    // Pool and deviation are in thousands, so 1000 pays the full amount, 400 two fifths and 200
    // one fifth.
    int32_t multiplier;
    // Base plus the highest draw must fit in 255, because Make narrows the sum to uint8_t. The
    // largest drawn total here is 100 + 59 = 159, the largest fixed one 254.
    int majorBase;
    int majorSpan;
    bool isMajor;
};

namespace {

// The fixed label of the events that award Major points; not one of the prize-level labels.
constexpr const char* kMajorQual = "Major Qual";

}  // namespace

Events::Events(std::vector<std::string> keys) : logoKeys(std::move(keys)) { events = this; }

Events::~Events() {
    // Clears the pointer only if it still names this object, so destroying an older calendar
    // leaves a newer one registered.
    if (events == this) events = nullptr;
}

std::shared_ptr<Tournament> Events::Make(const Kind& kind, int32_t day, int organiser, int city,
                                         int32_t unlockEvent, RandomSource& random) const {
    // The upper bound given to Int is exclusive, hence the + 1 that keeps deviationHigh reachable.
    const int deviation = random.Int(kind.deviationLow, kind.deviationHigh + 1);
    int points = kind.majorBase;
    // With a span of 0 no number is drawn at all, so such rows take one draw fewer from the
    // source.
    if (kind.majorSpan != 0) points += random.Int(0, kind.majorSpan);
    // For level 3 with multiplier 1000, the pool of 25 and a deviation of -15 to 25 give 10,000 to
    // 50,000. A lower bound below minus the pool would make the prize negative.
    const int32_t prize = (prizePools[static_cast<std::size_t>(kind.level)] + deviation) *
                          kind.multiplier;
    const bool qualifier = kind.btype == Tournament::kQualifier;
    // Only the main event shows its city: "EPL (Qual)" leads to, say, "EPL Katowice".
    const std::string name =
        std::string(title[static_cast<std::size_t>(organiser)]) +
        (qualifier ? std::string(" (Qual)")
                   : " " + std::string(cities[static_cast<std::size_t>(city)]));
    const std::string logoKey =
        LogoSprite(logoKeys, logo[static_cast<std::size_t>(organiser)]).value_or(std::string());
    return std::make_shared<Tournament>(name, kind.label, kind.tier, prize, day, kind.btype,
                                        logoKey, kind.isMajor, static_cast<uint8_t>(points),
                                        kind.open, unlockEvent);
}

Events::Built Events::Single(const Kind& kind, int32_t day, RandomSource& random) const {
    const int organiser = random.Int(0, static_cast<int32_t>(title.size()));
    const int city = random.Int(0, static_cast<int32_t>(cities.size()));
    // -1 means that this tournament unlocks no other.
    return {Make(kind, day, organiser, city, -1, random)};
}

Events::Built Events::WithQualifier(const Kind& qualifier, const Kind& mainEvent, int32_t day,
                                    int32_t index, RandomSource& random) const {
    // Drawn once for both tournaments, so they share organiser and logo. Separate statements fix
    // the order of the draws, which function arguments would not.
    const int organiser = random.Int(0, static_cast<int32_t>(title.size()));
    const int city = random.Int(0, static_cast<int32_t>(cities.size()));
    Built built;
    // The index + 1 link holds only while the qualifier is pushed first and its main event
    // directly after it.
    built.push_back(Make(qualifier, day, organiser, city, index + 1, random));
    built.push_back(Make(mainEvent, day + 3, organiser, city, -1, random));
    return built;
}

// Columns: tier, label, btype, open, prize level, deviation low/high, multiplier, major base,
// major span, Major.
Events::Built Events::Tier3Q(int32_t day, int32_t index, RandomSource& random) const {
    static constexpr Kind kQual{3, "Online", 1, 1, 3, -15, 25, 200, 0, 0, false};
    static constexpr Kind kMain{3, "Online", 0, 0, 3, -15, 25, 1000, 0, 0, false};
    return WithQualifier(kQual, kMain, day, index, random);
}

Events::Built Events::Tier3(int32_t day, RandomSource& random) const {
    static constexpr Kind kSingle{3, "Online", 0, 1, 3, -15, 25, 1000, 0, 0, false};
    return Single(kSingle, day, random);
}

Events::Built Events::Tier2Q(int32_t day, int32_t index, RandomSource& random) const {
    static constexpr Kind kQual{2, "T2 LAN", 1, 1, 2, -50, 50, 400, 0, 0, false};
    static constexpr Kind kMain{2, "T2 LAN", 0, 0, 2, -50, 100, 1000, 0, 0, false};
    return WithQualifier(kQual, kMain, day, index, random);
}

Events::Built Events::Tier2(int32_t day, RandomSource& random) const {
    static constexpr Kind kSingle{2, "T2 LAN", 0, 1, 2, -50, 100, 1000, 0, 0, false};
    return Single(kSingle, day, random);
}

Events::Built Events::Tier1Q(int32_t day, int32_t index, RandomSource& random) const {
    static constexpr Kind kQual{1, "T1 LAN", 1, 1, 1, -300, 450, 200, 0, 0, false};
    static constexpr Kind kMain{1, "T1 LAN", 0, 0, 1, -400, 500, 1000, 0, 0, false};
    return WithQualifier(kQual, kMain, day, index, random);
}

Events::Built Events::Tier1QP(int32_t day, int32_t index, RandomSource& random) const {
    static constexpr Kind kQual{1, "T1 LAN", 1, 1, 1, -300, 450, 200, 0, 0, false};
    // Differs from Tier1Q only in the points of the main event: 50 plus 0 to 29, so 50 to 79.
    static constexpr Kind kMain{1, "T1 LAN", 0, 0, 1, -400, 500, 1000, 50, 30, false};
    return WithQualifier(kQual, kMain, day, index, random);
}

Events::Built Events::Tier1C(int32_t day, RandomSource& random) const {
    static constexpr Kind kSingle{1, "T1 LAN", 0, 0, 1, -400, 500, 1000, 0, 0, false};
    return Single(kSingle, day, random);
}

Events::Built Events::Tier1CP(int32_t day, RandomSource& random) const {
    static constexpr Kind kSingle{1, "T1 LAN", 0, 0, 1, -400, 500, 1000, 50, 30, false};
    return Single(kSingle, day, random);
}

// The qualifier of a Major qualifying event carries tier 0 with the tier-1 label and prize base.
Events::Built Events::Tier0QP(int32_t day, int32_t index, RandomSource& random) const {
    static constexpr Kind kQual{0, "T1 LAN", 1, 1, 1, -300, 200, 200, 0, 0, false};
    static constexpr Kind kMain{0, kMajorQual, 0, 0, 1, -600, 500, 1000, 100, 60, false};
    return WithQualifier(kQual, kMain, day, index, random);
}

Events::Built Events::Tier0P(int32_t day, RandomSource& random) const {
    static constexpr Kind kSingle{0, kMajorQual, 0, 1, 1, -600, 500, 1000, 100, 60, false};
    return Single(kSingle, day, random);
}

Events::Built Events::Tier0MP(int32_t day, RandomSource& random) const {
    // The prize runs from 1,500,000 to 3,000,000; the zero span makes the 254 points fixed.
    static constexpr Kind kSingle{0, "Major", 0, 0, 0, -500, 1000, 1000, 254, 0, true};
    return Single(kSingle, day, random);
}

// --- the calendar ---------------------------------------------------------------------------

namespace {

enum class Row : uint8_t { Tier3Q, Tier3, Tier2Q, Tier2, Tier1Q, Tier1QP, Tier1C, Tier1CP,
                           Tier0QP, Tier0P, Tier0MP };

// One year: the start day (relative to the year's first day) and builder of each row. A row
// with a qualifier fills two positions, the main event three days after the qualifier.
struct YearRow {
    int day;
    Row row;
};
// Days must ascend, with more than three days after a qualifier row, or the list loses its day
// order and unique start days. The 38 rows, 19 of them with a qualifier, give the 57 entries of
// kEntriesPerYear, which must change with the table.
constexpr YearRow kYear[] = {
    {2, Row::Tier3Q},    {12, Row::Tier3},    {19, Row::Tier2Q},   {32, Row::Tier3},
    {39, Row::Tier2Q},   {49, Row::Tier1QP},  {62, Row::Tier1C},   {69, Row::Tier1Q},
    {79, Row::Tier2},    {92, Row::Tier2Q},   {102, Row::Tier3},   {109, Row::Tier1QP},
    {122, Row::Tier1Q},  {132, Row::Tier0QP}, {142, Row::Tier1C},  {152, Row::Tier1CP},
    {159, Row::Tier0P},  {166, Row::Tier0P},  {173, Row::Tier0MP}, {182, Row::Tier3Q},
    {192, Row::Tier3},   {199, Row::Tier1Q},  {212, Row::Tier1QP}, {222, Row::Tier1C},
    {229, Row::Tier2Q},  {242, Row::Tier1Q},  {252, Row::Tier1C},  {259, Row::Tier2Q},
    {272, Row::Tier2Q},  {282, Row::Tier2},   {289, Row::Tier0QP}, {302, Row::Tier1CP},
    {309, Row::Tier0P},  {316, Row::Tier0P},  {323, Row::Tier0MP}, {332, Row::Tier1Q},
    {342, Row::Tier1Q},  {352, Row::Tier3},
};

}  // namespace

// Expects an empty list: indices count from 0, not from the list's current size, so appending to
// existing entries would misdirect the qualifiers' links.
void Events::GenerateTournaments(uint8_t years, RandomSource& random) {
    for (int y = 0; y < years; ++y) {
        const int32_t baseDay = kDaysPerYear * y;
        // In the second year (y = 1) the first row gets index 57 and day 362; its main event
        // follows at index 58 on day 365.
        const int32_t baseIndex = kEntriesPerYear * y;
        int32_t position = 0;
        for (const YearRow& entry : kYear) {
            const int32_t day = baseDay + entry.day;
            const int32_t index = baseIndex + position;
            Built built;
            switch (entry.row) {
                case Row::Tier3Q: built = Tier3Q(day, index, random); break;
                case Row::Tier3: built = Tier3(day, random); break;
                case Row::Tier2Q: built = Tier2Q(day, index, random); break;
                case Row::Tier2: built = Tier2(day, random); break;
                case Row::Tier1Q: built = Tier1Q(day, index, random); break;
                case Row::Tier1QP: built = Tier1QP(day, index, random); break;
                case Row::Tier1C: built = Tier1C(day, random); break;
                case Row::Tier1CP: built = Tier1CP(day, random); break;
                case Row::Tier0QP: built = Tier0QP(day, index, random); break;
                case Row::Tier0P: built = Tier0P(day, random); break;
                case Row::Tier0MP: built = Tier0MP(day, random); break;
            }
            // Advances by one or two, so the next row's index equals its future place in the list.
            position += static_cast<int32_t>(built.size());
            for (auto& tournament : built) tournamentList1.push_back(std::move(tournament));
        }
    }
}

// Compares start days, not objects, so a separate copy of a tournament finds the same entry.
int16_t Events::GetTournamentIndex(const Tournament& tournament) const {
    int16_t position = 0;
    for (const auto& entry : tournamentList1) {
        if (entry->day == tournament.day) return position;
        ++position;
    }
    return -1;
}

int32_t Events::LastMatchDay() const {
    int32_t last = 0;
    for (const auto& entry : tournamentList1) {
        // The last entry of a ten-year calendar starts on day 3240 + 352 = 3592, which makes the
        // last match day 3598.
        const int32_t length = entry->btype == Tournament::kMainEvent ? 6 : 2;
        last = std::max(last, entry->day + length);
    }
    return last;
}

bool Events::CalendarOver(int32_t day) const {
    // Needed because all_of is true for an empty list, which would otherwise count as a finished
    // calendar.
    if (tournamentList1.empty()) return false;
    const bool allFinished = std::all_of(tournamentList1.begin(), tournamentList1.end(),
                                         [](const auto& entry) { return entry->state == 2; });
    return allFinished || day >= LastMatchDay();
}

std::shared_ptr<Tournament> Events::At(int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= tournamentList1.size()) return nullptr;
    return tournamentList1[static_cast<std::size_t>(index)];
}

void Events::SendResult(CompetitionContext& context, int32_t tournament,
                        const MatchOutcome& outcome) {
    // An index outside the calendar yields null from At, and the result is dropped without a
    // message.
    if (const auto entry = At(tournament)) entry->SendResult(context, outcome);
}

}  // namespace quillor
