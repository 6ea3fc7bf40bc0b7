/*
 * Trains a club's youngsters from recruit to squad player and stores them between sessions. The
 * youngsters and their training numbers lie in parallel lists joined only by slot index, so
 * whatever adds or removes a youngster has to move both together. Recruit vets a request and
 * CreatePlayer fills the next slot, AddDay carries the training on, and Promote hands a ready
 * youngster to the team through TakePlayer, after which Shift closes the gap. The refusal methods
 * change nothing and give the reason as text; the screen actions ask them first. Save writes one
 * record per youngster plus one info record, and Load joins the two again.
 */
#include "club/Academy.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "club/League.h"
#include "core/NumberFormat.h"
#include "core/CareerProgress.h"
#include "core/Team.h"
#include "core/Teams.h"
#include "persistence/MatchSave.h"
#include "platform/EscapedText.h"
#include "platform/RandomSource.h"

namespace quillor {

namespace {

// A stored list of up to six slots, padded with zeros; absent or longer lists are refused.
template <class T>
bool ReadSlots(const std::optional<std::vector<T>>& stored, std::array<T, Academy::kSlots>& out) {
    // A refused list leaves `out` as it was. An accepted short one, say four values, gives slots 0
    // to 3 those values and slots 4 and 5 zero.
    if (!stored || stored->size() > out.size()) return false;
    out.fill(0);
    std::copy(stored->begin(), stored->end(), out.begin());
    return true;
}

// Read by both TakePlayer and PromoteRefusal, which have to agree on when a squad is full.
constexpr std::size_t kSquadLimit = 11;
// The strength a youngster is created with, and the base from which AddDay works out his strength
// anew each day.
constexpr uint8_t kStartStrength = 39;

const Message kTooShort{"Nickname is too short", "Никнейм слишком короткий", "Spitzname ist zu kurz"};
// The 16 is written out in each language, while the check uses kMaxNickname; change them together.
const Message kTooLong{"Nickname is too long (at most 16 characters)",
                       "Никнейм слишком длинный (не более 16 символов)",
                       "Spitzname ist zu lang (höchstens 16 Zeichen)"};
const Message kNotVisible{
    "Nickname may only hold visible characters, with no space at either end",
    "Никнейм может содержать только видимые символы, без пробелов по краям",
    "Spitzname darf nur sichtbare Zeichen enthalten, ohne Leerzeichen am Anfang oder Ende"};
const Message kTaken{"A player with this nickname already exists",
                     "Игрок с таким никнеймом уже существует",
                     "Ein Spieler mit diesem Spitznamen existiert bereits"};
// The limits in the text are fixed words; Recruit compares with kMinPotential and kMaxPotential,
// so a change there has to be repeated here.
const Message kBadRating{"Rating should be between 39 and 100", "Рейтинг должен быть от 39 до 100",
                         "Die Bewertung sollte von 39 bis 100 sein"};

// The characters of a UTF-8 text, or nothing when it is not valid UTF-8 (a stray or
// truncated sequence, an overlong form, a surrogate, a value past U+10FFFF).
std::optional<std::vector<char32_t>> DecodeUtf8(const std::string& text) {
    // Each round reads one character: the lead byte tells how many bytes follow and gives the top
    // bits, and each following byte adds six more. The bytes C3 A9 give 3, then (3 << 6) | 0x29 =
    // 0xE9, "é".
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            c = lead & 0x07;
        } else {
            // A continuation byte (80 to BF) in the lead position ends up here, and so does any
            // byte from F8 up.
            return std::nullopt;
        }
        // Keeps the loop below inside the text: a text ending in a lone C3 has extra = 1 and i + 1
        // equal to its size, so it is refused.
        if (i + static_cast<std::size_t>(extra) >= text.size() && extra > 0) return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        // The smallest value that needs each length, indexed by the number of following bytes. C0
        // 80 decodes to 0, below the 0x80 that two bytes start from, and is refused as overlong.
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return std::nullopt;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Covers both control ranges, 00 to 1F and 7F to 9F. It takes decoded characters, since the bytes
// 80 to 9F also occur inside ordinary UTF-8 letters.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Folds only the letters A to Z and compares all other bytes exactly: "Max" equals "mAX", but "Ä"
// and "ä" stay different. Leaving other bytes alone keeps multi-byte characters whole.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

// --- The data and its invariants ------------------------------------------------------------

Status Academy::CheckInvariants() const {
    if (academyLevel < 1 || academyLevel > kMaxLevel) {
        return Status::Failure("academy level " + std::to_string(academyLevel) + " outside 1-25");
    }
    if (players.size() > static_cast<std::size_t>(kSlots)) {
        return Status::Failure("more than six youngsters");
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(kSlots); ++i) {
        const std::string slot = "slot " + std::to_string(i) + ": ";
        if (i >= players.size()) {
            // Zeros here are more than tidiness: CreatePlayer does not set the progression of the
            // slot it fills, so a leftover count would give a new youngster a head start.
            if (progression[i] != 0 || needed[i] != 0 || targetRating[i] != 0 || ready[i] != 0) {
                return Status::Failure(slot + "an empty slot holds training data");
            }
            continue;
        }
        if (players[i] == nullptr) return Status::Failure(slot + "no player");
        // The days needed are stored although they follow from level and potential. Code that
        // changes either must recalculate them, as UpgradeAcademy does, or the saved academy is
        // refused by Load.
        if (needed[i] != NeededDays(academyLevel, targetRating[i])) {
            return Status::Failure(slot + "days needed do not match level and potential");
        }
        if (ready[i] > 1) return Status::Failure(slot + "ready is neither 0 nor 1");
    }
    return Status::Success();
}

// --- The stored form ------------------------------------------------------------------------

AcademyInfo Academy::ToInfo() const {
    // All six slots are written, the empty ones as zeros. The youngsters themselves are not part
    // of this record; Save stores them one by one.
    AcademyInfo info;
    info.progression = std::vector<int16_t>(progression.begin(), progression.end());
    info.needed = std::vector<int16_t>(needed.begin(), needed.end());
    info.targetRating = std::vector<uint8_t>(targetRating.begin(), targetRating.end());
    info.ready = std::vector<uint8_t>(ready.begin(), ready.end());
    info.academyLevel = academyLevel;
    return info;
}

Status Academy::Rewrite(MatchSave& store, const std::string& teamname) {
    if (Status s = store.Files().DeleteFile(MatchSave::AcademyInfoName(teamname)); !s.Ok()) {
        return s;
    }
    return store.RewritePlayerDataAcademy(teamname);
}

// Stops at the first failure and leaves what was already written. Every entry of `players` must be
// set, since each is dereferenced without a check.
Status Academy::Save(MatchSave& store, const std::string& teamname) const {
    // The same records as Rewrite and then every youngster and the info would leave, without
    // deleting the records that are written again at once.
    for (std::size_t i = 0; i < players.size(); ++i) {
        Status s = store.SavePlayerAcademy(*players[i], static_cast<int32_t>(i), teamname);
        if (!s.Ok()) return s;
    }
    // Removes records left from a time with more youngsters. With three now and five before, slots
    // 3 and 4 are deleted and the loop ends at 5. It stops at the first absent record, so it
    // relies on the stored slots being numbered without a gap.
    for (auto slot = static_cast<int32_t>(players.size());
         store.Files().SaveExists(MatchSave::AcademyPlayerName(teamname, slot)); ++slot) {
        if (Status s = store.Files().DeleteFile(MatchSave::AcademyPlayerName(teamname, slot)); !s.Ok()) {
            return s;
        }
    }
    // Written last, once the youngsters' records are in place, because the potentials in it tell
    // Load which of those records to read.
    return store.Files().Save(ToInfo(), MatchSave::AcademyInfoName(teamname));
}

// `lost` chooses how strict the load is: with null, one unreadable youngster fails the whole
// academy; otherwise he is skipped and a line about him is added.
Status Academy::Load(const MatchSave& store, const std::string& teamname,
                     std::vector<std::string>* lost) {
    // Everything goes into a temporary first, which replaces this academy only when whole.
    Result<AcademyInfo> info = store.Files().Load<AcademyInfo>(MatchSave::AcademyInfoName(teamname));
    if (!info.Ok()) return Status::Failure(info.error);
    // Holds the slot lists alone, without players, which is why it is checked with
    // CheckSlotsInOrder: CheckInvariants would take each of its filled slots for an empty one
    // holding data.
    Academy stored;
    stored.academyLevel = info.value->academyLevel;
    if (!ReadSlots(info.value->progression, stored.progression) ||
        !ReadSlots(info.value->needed, stored.needed) ||
        !ReadSlots(info.value->targetRating, stored.targetRating) ||
        !ReadSlots(info.value->ready, stored.ready)) {
        return Status::Failure("academy of " + QuotedText(teamname) + ": slot lists absent or too long");
    }
    // Stored so, slots with a potential come first, and an empty slot holds no training data.
    if (Status s = stored.CheckSlotsInOrder(); !s.Ok()) {
        return Status::Failure("academy of " + QuotedText(teamname) + ": " + s.error);
    }
    // A youngster trains in every slot with a potential. A youngster whose record is missing or
    // damaged costs his slot alone, when the caller takes that (`lost`): the slots after it
    // close up, as when a youngster leaves.
    Academy loaded;
    loaded.academyLevel = stored.academyLevel;
    // The slot to fill in `loaded`, which falls behind `slot` once a youngster is lost. If slot 1
    // of 0, 1 and 2 cannot be read, the player and numbers of stored slot 2 go to slot 1.
    std::size_t next = 0;
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        if (stored.targetRating[i] == 0) continue;
        Result<std::shared_ptr<Player>> youngster = store.LoadPlayerAcademy(slot, teamname);
        if (!youngster.Ok()) {
            if (lost == nullptr) return Status::Failure(youngster.error);
            // The line stays in `lost` even if the check after the loop then fails the load.
            lost->push_back("academy youngster " + std::to_string(slot) + " of " + QuotedText(teamname) +
                            " lost: " + youngster.error);
            continue;
        }
        loaded.players.push_back(std::move(*youngster.value));
        loaded.progression[next] = stored.progression[i];
        loaded.needed[next] = stored.needed[i];
        loaded.targetRating[next] = stored.targetRating[i];
        loaded.ready[next] = stored.ready[i];
        ++next;
    }
    // Only now are the level and the days needed checked, as this needs players and numbers side
    // by side. On failure this academy is still untouched.
    if (Status s = loaded.CheckInvariants(); !s.Ok()) {
        return Status::Failure("academy of " + QuotedText(teamname) + ": " + s.error);
    }
    *this = std::move(loaded);
    return Status::Success();
}

// Works on the potentials and training numbers alone: a potential of 0 marks a slot as empty, and
// after the first such slot no filled one may follow. Potentials 80, 0, 75 are refused at slot 2.
Status Academy::CheckSlotsInOrder() const {
    bool empty = false;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kSlots); ++i) {
        const bool holdsData = progression[i] != 0 || needed[i] != 0 || ready[i] != 0;
        if (targetRating[i] == 0) {
            if (holdsData) return Status::Failure("slot " + std::to_string(i) + ": an empty slot holds training data");
            empty = true;
        } else if (empty) {
            return Status::Failure("slot " + std::to_string(i) + ": a youngster after an empty slot");
        }
    }
    return Status::Success();
}

// --- Youngsters ---------------------------------------------------------------------------

ClubStatus Academy::CreatePlayer(RandomSource& random, const Teams& registry,
                                 const std::string& nickname, Role role, Activity activity,
                                 Nation nationality, int rating) {
    // Checks only room and rating; whether the nickname is acceptable is for the caller to settle,
    // as Recruit does.
    if (players.size() >= static_cast<std::size_t>(kSlots)) return kAcademyFull;
    if (rating < kMinPotential || rating > kMaxPotential) return kRefused;
    auto youngster = std::make_shared<Player>();
    youngster->GeneratePlayer(random, registry, nickname, role, activity, nationality,
                              kStartStrength, /*free=*/true, /*hadStats=*/false, /*genAge=*/true);
    // Taken before the push, so it is the index the new youngster is about to get.
    const std::size_t slot = players.size();
    players.push_back(std::move(youngster));
    const auto target = static_cast<uint8_t>(rating);
    needed[slot] = NeededDays(academyLevel, target);
    targetRating[slot] = target;
    // The progression is not set here: it is already 0, because unused slots are kept at zero.
    ready[slot] = 0;
    return kDone;
}

// The quotient is whole, so the strength jumps from 39 to the potential on the day training
// is complete; it never passes the potential.
void Academy::AddDay() {
    for (std::size_t i = 0; i < players.size(); ++i) {
        progression[i] = static_cast<int16_t>(progression[i] + 1);
        // With 30 days needed and a potential of 80, day 29 gives q = 0 and strength 39, day 30
        // gives q = 1 and 39 + 41 = 80. Days go on counting after that, so day 60 gives q = 2 and
        // 121, which the cap brings back to 80. The test for 0 avoids a division by zero.
        const int q = needed[i] == 0 ? 0 : progression[i] / needed[i];
        int strength = kStartStrength + q * (targetRating[i] - kStartStrength);
        if (strength > targetRating[i]) strength = targetRating[i];
        players[i]->strength = static_cast<uint8_t>(strength);
        if (progression[i] >= needed[i]) ready[i] = 1;
    }
}

// Returns 1 when the youngster has moved, kSquadFull when the squad has no room, and 0 for a slot
// that is out of range or not ready. Nothing changes unless it returns 1.
uint8_t Academy::TakePlayer(Team& team, int indexer, const Teams& registry) {
    if (team.players.size() >= kSquadLimit) return kSquadFull;
    if (indexer < 0 || static_cast<std::size_t>(indexer) >= players.size()) return 0;
    const auto slot = static_cast<std::size_t>(indexer);
    if (ready[slot] == 0) return 0;
    std::shared_ptr<Player> youngster = players[slot];
    youngster->teamName = team.teamName;
    youngster->RecalculateValue(registry);
    team.players.push_back(youngster);
    players.erase(players.begin() + indexer);
    // Has to come after the erase, because Shift takes the size of `players` as the new count.
    Shift(indexer);
    return 1;
}

void Academy::Shift(int indexer) {
    // Expects the youngster to be gone from `players` already, so the count is at most five and i
    // + 1 stays inside the six slots. Taking slot 2 of six leaves a count of 5: slots 3 to 5 move
    // to 2 to 4, and slot 5 is cleared below.
    const std::size_t count = players.size();
    for (std::size_t i = static_cast<std::size_t>(std::max(indexer, 0)); i < count; ++i) {
        progression[i] = progression[i + 1];
        needed[i] = needed[i + 1];
        ready[i] = ready[i + 1];
        targetRating[i] = targetRating[i + 1];
    }
    // Clears the slot that was vacated, whose old numbers were copied down but are still there.
    for (std::size_t i = count; i < static_cast<std::size_t>(kSlots); ++i) {
        progression[i] = 0;
        needed[i] = 0;
        ready[i] = 0;
        targetRating[i] = 0;
    }
}

// --- Upgrades ------------------------------------------------------------------------------

int32_t Academy::UpgradeCost(uint8_t level) { return static_cast<int32_t>(level) * level * 1024; }

// Returns 1 when upgraded, 0 when the money is short, and the top level itself when there is
// nothing left to upgrade.
uint8_t Academy::UpgradeAcademy(Team& myTeam) {
    if (academyLevel >= kMaxLevel) return kMaxLevel;
    // The price goes by the level being left, so it must be read before the increment: going from
    // 3 to 4 costs 3 * 3 * 1024 = 9216.
    const int32_t cost = UpgradeCost(academyLevel);
    if (myTeam.money < cost) return 0;
    myTeam.money -= cost;
    ++academyLevel;
    for (std::size_t i = 0; i < players.size(); ++i) {
        // The new level changes the days needed, and CheckInvariants holds each slot to the value
        // for the current level.
        needed[i] = NeededDays(academyLevel, targetRating[i]);
        if (progression[i] >= needed[i]) ready[i] = 1;
    }
    return 1;
}

// UpgradeAcademy answers with kMaxLevel at the top, so the plain number can be read as a status
// only while the two are equal.
static_assert(Academy::kMaxLevel == kAcademyAtTop, "the top level is also its status");

// Empty means the upgrade may go ahead. The level and money tests match those of UpgradeAcademy;
// the management's consent is asked here alone, and first, so its message wins when several
// reasons apply.
std::optional<ClubOutcome> Academy::UpgradeRefusal(const Team& myTeam) const {
    if (!CareerProgress::AcademyCanGrow(academyLevel)) {
        return ClubOutcome{kNotAllowed,
                           Message{"General management doesn't allow you to upgrade academy",
                                   "Руководство не позволяет улучшить академию",
                                   "Die allgemeine Verwaltung erlaubt es Ihnen nicht, die Akademie zu "
                                   "aktualisieren"}};
    }
    if (academyLevel >= kMaxLevel) {
        return ClubOutcome{kAcademyAtTop, Message{"Your academy is already at max level",
                                                  "Ваша академия уже на максимальном уровне",
                                                  "Ihre Akademie ist bereits auf maximalem Niveau"}};
    }
    if (myTeam.money < UpgradeCost(academyLevel)) {
        const std::string price = FormatMoney(UpgradeCost(academyLevel));
        return ClubOutcome{kRefused, Message{"Not enough money, needed: " + price,
                                             "Слишком мало денег, нужно: " + price,
                                             "Nicht genug Geld, benötigt: " + price}};
    }
    return std::nullopt;
}

ClubOutcome Academy::UpgradeApproved(Team& myTeam) {
    if (std::optional<ClubOutcome> refusal = UpgradeRefusal(myTeam)) return *std::move(refusal);
    // The result can be dropped: the refusal check has just ruled out both cases in which
    // UpgradeAcademy declines.
    UpgradeAcademy(myTeam);
    return {kDone, std::nullopt};
}

// --- The academy's screen actions -----------------------------------------------------------

std::optional<ClubOutcome> Academy::PromoteRefusal(const Team& myTeam, int indexer) const {
    // The same tests in the same order as in TakePlayer, so that a promotion passed here does go
    // through there. Change both together.
    if (myTeam.players.size() >= kSquadLimit) {
        return ClubOutcome{kSquadFull,
                           Message{"Your squad is full", "Ваша команда заполнена", "Dein Team ist voll"}};
    }
    // The range is tested before `ready` is read, so an index with no youngster gets the same
    // answer as one still in training.
    const bool isReady = indexer >= 0 && static_cast<std::size_t>(indexer) < players.size() &&
                         ready[static_cast<std::size_t>(indexer)] != 0;
    if (!isReady) {
        return ClubOutcome{kRefused, Message{"Your player isn't ready yet", "Ваш игрок еще не готов",
                                             "Dein Player ist noch nicht bereit"}};
    }
    return std::nullopt;
}

ClubOutcome Academy::Promote(Team& myTeam, int indexer, Teams& registry) {
    if (std::optional<ClubOutcome> refusal = PromoteRefusal(myTeam, indexer)) return *std::move(refusal);
    TakePlayer(myTeam, indexer, registry);
    // TakePlayer appends the youngster to the squad, so he is the last player there. This holds
    // only because the refusal check came first; without a move, back() would be somebody else.
    registry.playersInfo.AddPlayer(myTeam.players.back());
    return {kDone, Message{"The player has been placed on the bench of main roster",
                           "Игрок был помещен на скамейку запасных основного состава",
                           "Der Spieler wurde auf die Bank des Hauptkaders gesetzt"}};
}

ClubOutcome Academy::Recruit(Team& myTeam, const std::string& nickname, Role role, int rating,
                             RandomSource& random, const Teams& registry, const League* league) {
    // All refusals come before the first random draw, so a rejected request does not advance the
    // random sequence.
    if (std::optional<Message> refusal = NicknameRefusal(nickname, registry, league)) {
        return {kRefused, std::move(refusal)};
    }
    if (rating < kMinPotential || rating > kMaxPotential) return {kRefused, kBadRating};
    if (players.size() >= static_cast<std::size_t>(kSlots)) return {kAcademyFull, std::nullopt};
    const auto activity = static_cast<Activity>(random.Int(0, 3));
    Nation nationality = static_cast<Nation>(0);
    if (!myTeam.players.empty()) {
        // The nationality is copied from a randomly picked squad player. The pick serves directly
        // as an index, which relies on the upper bound being exclusive: five players give 0 to 4.
        // An empty squad makes no draw and keeps the nation numbered 0.
        const int32_t pick = random.Int(0, static_cast<int32_t>(myTeam.players.size()));
        nationality = myTeam.players[static_cast<std::size_t>(pick)]->nationality;
    }
    return {CreatePlayer(random, registry, nickname, role, activity, nationality, rating),
            std::nullopt};
}

std::optional<Message> Academy::NicknameRefusal(const std::string& nickname,
                                                const Teams& registry, const League* league) {
    // Lengths are counted in characters, not bytes: "Макс" is 4, although it takes 8 bytes.
    const std::optional<std::vector<char32_t>> characters = DecodeUtf8(nickname);
    if (characters && characters->size() < static_cast<std::size_t>(kMinNickname)) return kTooShort;
    if (!characters) return kNotVisible;
    if (characters->size() > static_cast<std::size_t>(kMaxNickname)) return kTooLong;
    for (char32_t c : *characters) {
        if (IsControl(c)) return kNotVisible;
    }
    // front() and back() need at least one character, which the minimum length above provides as
    // long as kMinNickname is 1 or more.
    if (characters->front() == U' ' || characters->back() == U' ') return kNotVisible;

    auto taken = [&](const std::shared_ptr<Player>& player) {
        return player && SameIgnoringCase(player->nickname, nickname);
    };
    // A nickname has to be unique among the registered players, the youngsters of every team's
    // academy and, when a league is given, its players. The academies need their own search
    // because a youngster is added to the registry only on promotion.
    for (const std::shared_ptr<Player>& player : registry.playersInfo.players) {
        if (taken(player)) return kTaken;
    }
    for (const std::shared_ptr<Team>& team : registry.teams) {
        if (!team->academy) continue;
        for (const std::shared_ptr<Player>& youngster : team->academy->players) {
            if (taken(youngster)) return kTaken;
        }
    }
    if (league) {
        for (const std::shared_ptr<Player>& player : league->players) {
            if (taken(player)) return kTaken;
        }
    }
    return std::nullopt;
}

// --- Academies stored with their teams ------------------------------------------------------

Status AcademyFiles::SaveAcademy(MatchSave& store, const Team& team) {
    // A team without an academy is stored with a new, empty one, which also removes youngsters'
    // records still lying under its name.
    if (team.academy == nullptr) return Academy().Save(store, team.teamName);
    return team.academy->Save(store, team.teamName);
}

// An academy that cannot be read leaves a new one: the team's entry may have held another
// club's academy before the load put this team there. A youngster whose record alone is missing
// or damaged is left out, and named in `lost`.
Status AcademyFiles::LoadAcademy(const MatchSave& store, Team& team, std::vector<std::string>& lost) {
    auto academy = std::make_shared<Academy>();
    Status loaded = academy->Load(store, team.teamName, &lost);
    // The team has an academy afterwards in either case, so a failed status reports the loss and
    // does not mean a null pointer.
    team.academy = loaded.Ok() ? std::move(academy) : std::make_shared<Academy>();
    return loaded;
}

}  // namespace quillor
