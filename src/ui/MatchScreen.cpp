/*
 * Drives the match panel of the layout: scoreboard, ten player slots, kill feed, death markers on
 * the radar and score sounds. The constructor collects handles from the layout once, and the other
 * methods only change those objects. RefreshInterface redraws the scoreboard from a Match and
 * keeps its address, which KillFeed then uses to find the victim's slot and side before refreshing
 * again. Slots 0 to 4 belong to team 1 and 5 to 9 to team 2 throughout. Feed lines and markers
 * come from fixed pools that fill up until ResetKillFeed empties them.
 */
#include "ui/MatchScreen.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/EnumNames.h"
#include "core/NumberFormat.h"
#include "core/Player.h"
#include "core/Stat.h"
#include "core/Team.h"
#include "match/Match.h"
#include "platform/AudioOutput.h"
#include "platform/RandomSource.h"
#include "ui/GameLayout.h"
#include "ui/IconTables.h"
#include "ui/TranslateObject.h"

namespace quillor {

namespace {

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Where on the team's map counters its side is kept: 0 T, 1 CT.
constexpr std::size_t kSideEntry = 2;
constexpr std::size_t kRoundsEntry = 1;

// The player at line-up position p of a team, or null when the roster is shorter.
const Player* LineUp(const std::shared_ptr<Team>& team, std::size_t p) {
    // A position inside the roster can still hold a null pointer, so both cases count as nobody
    // there.
    if (!team || p >= team->players.size() || !team->players[p]) return nullptr;
    return team->players[p].get();
}

// Only 0 means T; any other stored value is read as CT.
WeaponSide SideOf(const Team& team) {
    return team.mapStat[kSideEntry] == 0 ? WeaponSide::T : WeaponSide::CT;
}

// Characters of a nickname, counting a multi-byte UTF-8 character once.
int CharacterCount(const std::string& text) {
    int count = 0;
    for (const char c : text) {
        // UTF-8 continuation bytes have the top bits 10, so skipping them counts characters:
        // "Раунд" is 10 bytes but gives 5.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

std::string TwoDigits(int value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace

// Looking up a name the layout lacks throws std::out_of_range, so the layout must have built the
// match panel before this runs.
MatchScreen::MatchScreen(GameLayout& layout, const IconTables& icons, RandomSource& random)
    : tree_(layout.Tree()), icons_(icons), random_(random) {
    const LayoutHandle matchUI = layout["matchUI"];
    backgrounds_ = tree_.FindAll(matchUI, "mapBackground");
    radars_ = tree_.FindAll(matchUI, "mapRadars");
    // Slot numbers come from the order in which FindAll returns the objects. Extra objects are
    // ignored, and slots without an object keep an empty handle, which is why later code tests
    // what Get returns.
    const auto fill = [this, matchUI](std::array<LayoutHandle, 10>& slots, const char* name) {
        const std::vector<LayoutHandle> found = tree_.FindAll(matchUI, name);
        for (std::size_t i = 0; i < slots.size() && i < found.size(); ++i) slots[i] = found[i];
    };
    fill(portraits_, "players");
    fill(nicknames_, "nicknames");
    fill(kd_, "kd");
    fill(balance_, "balance");
    fill(devices_, "boughtDevice");
    const std::vector<LayoutHandle> lines = tree_.FindAll(matchUI, "kills");
    for (std::size_t i = 0; i < lines_.size() && i < lines.size(); ++i) {
        lines_[i] = {lines[i], tree_.Find(lines[i], "player1s"), tree_.Find(lines[i], "sprites"),
                     tree_.Find(lines[i], "player2s")};
    }
    teamname1_ = layout["teamname1"];
    teamname2_ = layout["teamname2"];
    rounds1_ = layout["rounds1"];
    rounds2_ = layout["rounds2"];
    roundNumber_ = layout["roundNumber"];
    alive1_ = layout["alive1"];
    alive2_ = layout["alive2"];
    ttDown_ = layout["ttDown"];
    ctDown_ = layout["ctDown"];
    mapName_ = layout["matchMapName"];
    sideStripes_ = {layout["teamSide1"], layout["teamSide2"]};
    mapPips_ = {tree_.FindAll(matchUI, "mapPip1"), tree_.FindAll(matchUI, "mapPip2")};
    // The first pip's built position serves as the centre of its row. It has to be read here,
    // because ShowMapsWon moves the pips afterwards.
    for (std::size_t t = 0; t < 2; ++t) {
        if (!mapPips_[t].empty()) pipCentres_[t] = tree_.Get(mapPips_[t].front())->position.x;
    }
    sideT_ = layout.Role("sideT");
    sideCT_ = layout.Role("sideCT");
    text_ = layout.Role("text");
    muted_ = layout.Role("muted");
    mapWon_ = layout.Role("gold");
    mapOpen_ = layout.Role("faint");
    // Needs radars_ filled, since the anchors are created under the radar pictures.
    BuildAnchors(icons);
}

// Each radar picture gets three groups of anchors (TT, CT, ANY), each split into A site, B site
// and mid. An anchor is an empty panel; a marker placed there becomes its child.
void MatchScreen::BuildAnchors(const IconTables& icons) {
    const char* setNames[] = {"positionsTT", "positionsCT", "positionsANY"};
    const char* zoneNames[] = {"asite", "bsite", "mid"};
    // The order matches setNames and gives the index into anchors_ that AppearFrag works out: 0
    // TT, 1 CT, 2 ANY.
    const AnchorSet sets[] = {AnchorSet::TT, AnchorSet::CT, AnchorSet::ANY};
    anchors_.resize(radars_.size());
    for (std::size_t map = 0; map < radars_.size(); ++map) {
        for (std::size_t s = 0; s < 3; ++s) {
            // The radar's index is cast to Map, so the radar pictures must stand in the layout in
            // the order of that enum. A null result leaves the three anchor lists empty, and
            // AppearFrag then places nothing from this set.
            const Positions* positions = icons.Anchors(static_cast<Map>(map), sets[s]);
            if (positions == nullptr) continue;
            const LayoutHandle group = tree_.Create(radars_[map], LayoutKind::Panel, setNames[s]);
            const std::vector<Vec2>* zones[] = {&positions->asite, &positions->bsite,
                                                &positions->mid};
            for (std::size_t z = 0; z < 3; ++z) {
                const LayoutHandle zone = tree_.Create(group, LayoutKind::Panel, zoneNames[z]);
                for (const Vec2 point : *zones[z]) {
                    const LayoutHandle anchor = tree_.Create(zone, LayoutKind::Panel, "anchor");
                    LayoutObject* object = tree_.Get(anchor);
                    object->position = point;
                    object->size = {4, 4};
                    anchors_[map][s][z].push_back(anchor);
                }
            }
        }
    }
}

// ---- What the match shows ----

void MatchScreen::SwitchMap(int map) {
    // A number that matches no picture hides them all, and the name below becomes empty.
    for (std::size_t m = 0; m < backgrounds_.size(); ++m) {
        tree_.SetActive(backgrounds_[m], static_cast<int>(m) == map);
    }
    for (std::size_t m = 0; m < radars_.size(); ++m) {
        tree_.SetActive(radars_[m], static_cast<int>(m) == map);
    }
    if (LayoutObject* name = tree_.Get(mapName_)) {
        const bool known = map >= 0 && map < kMapCount;
        name->text = known ? std::string(EnumName(static_cast<Map>(map))) : std::string();
    }
}

// Makes every feed line and marker slot available again: KillFeed looks for hidden lines,
// AppearFrag for invalid marker handles. Markers are children of their anchors, so destroying them
// also frees the anchors.
void MatchScreen::ResetKillFeed() {
    for (const FeedLine& line : lines_) tree_.SetActive(line.line, false);
    for (LayoutHandle& marker : markers_) {
        if (tree_.IsValid(marker)) tree_.Destroy(marker);
        marker = {};
    }
}

// Takes the first hidden line of the feed. When all lines are showing, the call ends before the
// portrait, the sound and the refresh.
void MatchScreen::KillFeed(const std::string& killer, Weapon weapon, const std::string& victim) {
    const FeedLine* free = nullptr;
    for (const FeedLine& line : lines_) {
        const LayoutObject* object = tree_.Get(line.line);
        if (object != nullptr && !object->ActiveSelf()) {
            free = &line;
            break;
        }
    }
    if (free == nullptr) return;

    // The victim's portrait goes grey; his team's side tells whose default pistol killed him.
    WeaponSide killerSide = WeaponSide::Any;
    WeaponSide victimSide = WeaponSide::Any;
    // Until RefreshInterface has run once there is no match to search; both sides then stay Any
    // and the names appear in the plain text colour.
    if (match_ != nullptr) {
        // The victim is found by nickname alone, and the first match ends the search. A hit at
        // position 3 of team 2 gives slot 8.
        for (std::size_t k = 0; k < 5; ++k) {
            const Player* first = LineUp(match_->team1, k);
            const Player* second = LineUp(match_->team2, k);
            std::size_t slot = 10;
            const Team* victimTeam = nullptr;
            if (first != nullptr && first->nickname == victim) {
                slot = k;
                victimTeam = match_->team1.get();
            } else if (second != nullptr && second->nickname == victim) {
                slot = k + 5;
                victimTeam = match_->team2.get();
            }
            if (victimTeam == nullptr) continue;
            // The refresh at the end of this method colours portraits again from kRoundDied, so
            // the grey lasts only if that counter was set before the call.
            if (LayoutObject* portrait = tree_.Get(portraits_[slot])) portrait->color = kGrey;
            victimSide = SideOf(*victimTeam);
            // The killer is not looked up; he is taken to be on the side opposite the victim.
            killerSide = victimSide == WeaponSide::T ? WeaponSide::CT : WeaponSide::T;
            break;
        }
    }

    if (LayoutObject* text = tree_.Get(free->killer)) {
        text->text = killer;
        text->fontSize = NicknameFontSize(killer);
        text->color = SideColour(killerSide);
    }
    // Without an icon for this weapon and side, the line keeps the picture it already had.
    const std::optional<std::string> icon = icons_.WeaponIcon(weapon, killerSide);
    if (LayoutObject* sprite = tree_.Get(free->weapon); sprite != nullptr && icon) {
        sprite->picture = *icon;
    }
    if (LayoutObject* text = tree_.Get(free->victim)) {
        text->text = victim;
        text->fontSize = NicknameFontSize(victim);
        text->color = SideColour(victimSide);
    }
    tree_.SetActive(free->line, true);
    Play(kKillClip);
    if (match_ != nullptr) RefreshInterface(*match_);
}

// Puts a copy of the dead side's marker on a random free anchor of the map. Nothing appears when
// all marker slots are in use or the map has no anchor table.
void MatchScreen::AppearFrag(uint8_t currentMap, uint8_t deadSide, uint8_t site,
                             uint8_t entring) {
    LayoutHandle* slot = nullptr;
    for (LayoutHandle& marker : markers_) {
        if (!tree_.IsValid(marker)) {
            slot = &marker;
            break;
        }
    }
    if (slot == nullptr || currentMap >= anchors_.size()) return;

    // With entring at 1 the dead player's side chooses the set, 0 for TT and 1 for CT; any other
    // value uses the shared ANY set.
    const std::size_t set = entring == 1 ? (deadSide == 0 ? 0 : 1) : 2;
    const Zone zone = DrawZone(site);
    const std::vector<LayoutHandle>& anchors = anchors_[currentMap][set][zone];
    // An anchor that no longer exists counts as occupied, so it is never chosen.
    const auto occupied = [this](LayoutHandle anchor) {
        const LayoutObject* object = tree_.Get(anchor);
        return object == nullptr || !object->Children().empty();
    };
    // A zone always has more anchors than a round has markers; this only guards broken data.
    if (std::all_of(anchors.begin(), anchors.end(), occupied)) return;
    // Draws again until a free anchor comes up. The test above guarantees there is one; without it
    // a full zone would loop for ever. The upper bound of Int has to be exclusive, as size() would
    // index past the end.
    LayoutHandle anchor;
    do {
        anchor = anchors[static_cast<std::size_t>(
            random_.Int(0, static_cast<int32_t>(anchors.size())))];
    } while (occupied(anchor));

    // Making the anchor the parent is what marks it as occupied for later calls.
    const LayoutHandle marker = tree_.CreateFromTemplate(deadSide == 0 ? ttDown_ : ctDown_, anchor);
    tree_.SetActive(marker, true);
    // Shifts the marker by up to 2.5 units on each axis from its anchor.
    const float dx = random_.Real(-2.5f, 2.5f);
    const float dy = random_.Real(-2.5f, 2.5f);
    tree_.Get(marker)->position = {dx, dy};
    *slot = marker;
}

// A marker lands at the round's bomb site about 68 times in 100, in mid about 28 times and at
// the other site 4 times.
MatchScreen::Zone MatchScreen::DrawZone(uint8_t site) {
    // Any site other than 1 is treated as B. The second draw happens only in the 96 cases of 100
    // that pass the first, so mid gets 0.96 x 0.29, about 28 in 100, and the bomb site 0.96 x
    // 0.71, about 68.
    const bool siteA = site == 1;
    const int32_t first = random_.Int(0, 100);
    if (first < 4) return siteA ? kBSite : kASite;
    const int32_t second = random_.Int(0, 100);
    if (second < 29) return kMid;
    return siteA ? kASite : kBSite;
}

void MatchScreen::RefreshInterface(const Match& match) {
    // Only the address is kept, so the match must stay alive for as long as KillFeed may be
    // called.
    match_ = &match;
    std::array<int, 2> alive{0, 0};
    for (std::size_t slot = 0; slot < 10; ++slot) {
        const std::shared_ptr<Team>& team = slot < 5 ? match.team1 : match.team2;
        const Player* player = LineUp(team, slot % 5);
        // An empty position leaves its slot's objects as they were and does not count as alive.
        if (player == nullptr) continue;
        const auto& counters = player->mapStat;
        const bool died = counters[mapstat::kRoundDied] != 0;
        if (LayoutObject* text = tree_.Get(nicknames_[slot])) {
            text->text = player->nickname;
            text->color = died ? muted_ : text_;
        }
        if (LayoutObject* text = tree_.Get(kd_[slot])) {
            // The current round's counters are kept apart from the map totals and added for
            // display: 12 kills plus 2 this round, and 8 deaths plus 1, show as "14/9".
            text->text = std::to_string(counters[mapstat::kKills] + counters[mapstat::kRoundKills]) +
                         "/" +
                         std::to_string(counters[mapstat::kDeaths] + counters[mapstat::kRoundDied]);
        }
        if (LayoutObject* text = tree_.Get(balance_[slot])) {
            text->text = FormatMoney(counters[mapstat::kMoney]);
        }
        const std::optional<std::string> icon =
            icons_.WeaponIcon(static_cast<Weapon>(counters[mapstat::kWeapon]), SideOf(*team));
        if (LayoutObject* device = tree_.Get(devices_[slot]); device != nullptr && icon) {
            device->picture = *icon;
        }
        if (LayoutObject* portrait = tree_.Get(portraits_[slot])) {
            portrait->picture = PortraitOf(player->role);
            portrait->color = died ? kGrey : kWhite;
        }
        if (!died) ++alive[slot < 5 ? 0 : 1];
    }

    const int won1 = match.team1 ? match.team1->mapStat[kRoundsEntry] : 0;
    const int won2 = match.team2 ? match.team2->mapStat[kRoundsEntry] : 0;
    // Unlike the slot objects, these labels are used without a null test; the constructor has
    // already required each of them by name.
    tree_.Get(rounds1_)->text = TwoDigits(won1);
    tree_.Get(rounds2_)->text = TwoDigits(won2);
    if (match.team1) tree_.Get(teamname1_)->text = match.team1->teamName;
    if (match.team2) tree_.Get(teamname2_)->text = match.team2->teamName;
    const int played = won1 + won2;
    // The round being played is one more than those finished: 16 to 13 shows 30/30, while 15 to 15
    // makes 30 and switches to the overtime text.
    tree_.Get(roundNumber_)->text =
        played < 30 ? Tr("Round ", "Раунд ", "Runde ") + std::to_string(played + 1) + "/30"
                    : Tr("Overtimes", "Овертаймы", "Verlängerung");
    tree_.Get(alive1_)->text = std::to_string(alive[0]);
    tree_.Get(alive2_)->text = std::to_string(alive[1]);
    ShowSides(match);
    ShowMapsWon(match);
    SoundOfTheScore(match, won1, won2);
}

// Any falls back to the text colour. The reference points to a member, so it is valid only while
// this screen exists.
const Color& MatchScreen::SideColour(WeaponSide side) const {
    switch (side) {
        case WeaponSide::T: return sideT_;
        case WeaponSide::CT: return sideCT_;
        default: return text_;
    }
}

// Sides are read afresh at each refresh, so the stripe and the alive count change colour together
// once the teams swap.
void MatchScreen::ShowSides(const Match& match) {
    const std::array<const Team*, 2> teams{match.team1.get(), match.team2.get()};
    const std::array<LayoutHandle, 2> alive{alive1_, alive2_};
    for (std::size_t t = 0; t < 2; ++t) {
        if (teams[t] == nullptr) continue;
        const Color& colour = SideColour(SideOf(*teams[t]));
        if (LayoutObject* stripe = tree_.Get(sideStripes_[t])) stripe->color = colour;
        if (LayoutObject* count = tree_.Get(alive[t])) count->color = colour;
    }
}

// A mark per map a team needs to win the match, filled for each map it has won, centred under
// its rounds.
void MatchScreen::ShowMapsWon(const Match& match) {
    constexpr float kPipSpacing = 24;
    // A match type of 0 needs one map, 1 needs two and 2 needs three.
    const int needed = static_cast<int>(match.type) + 1;
    std::array<int, 2> won{0, 0};
    // Only maps with a score entered for both teams are counted.
    const std::size_t played = std::min(match.maproundst1.size(), match.maproundst2.size());
    for (std::size_t m = 0; m < played; ++m) {
        ++won[match.maproundst1[m] > match.maproundst2[m] ? 0 : 1];
    }
    for (std::size_t t = 0; t < 2; ++t) {
        const std::vector<LayoutHandle>& pips = mapPips_[t];
        // The row is centred on the pips in use, never more than the layout has. With two needed,
        // pips 0 and 1 stand 12 to the left and right of the centre; with three, they stand at
        // -24, 0 and 24.
        const float shown = static_cast<float>(std::min<std::size_t>(pips.size(), needed));
        for (std::size_t k = 0; k < pips.size(); ++k) {
            LayoutObject* pip = tree_.Get(pips[k]);
            if (pip == nullptr) continue;
            const int index = static_cast<int>(k);
            tree_.SetActive(pips[k], index < needed);
            pip->color = index < won[t] ? mapWon_ : mapOpen_;
            pip->position.x =
                pipCentres_[t] + (static_cast<float>(k) - (shown - 1) / 2) * kPipSpacing;
        }
    }
}

// Plays at most one clip per refresh by comparing the score with the one last seen. A finished map
// takes precedence over a round, and a user team of 0 stays silent while the remembered score is
// still updated.
void MatchScreen::SoundOfTheScore(const Match& match, int won1, int won2) {
    const uint8_t user = match.playerTeam;
    if (match.maproundst1.size() > heardMaps_ && !match.maproundst1.empty() &&
        match.maproundst1.size() == match.maproundst2.size()) {
        heardMaps_ = match.maproundst1.size();
        // Both lists have the same length here, so their last entries describe the same map.
        const bool firstWon = match.maproundst1.back() > match.maproundst2.back();
        // The two tests agree exactly when the user's team won: for user 2 and a map lost by team
        // 1, both are false, so the winning clip plays.
        if (user != 0) Play(firstWon == (user == 1) ? kMapWonClip : kRoundLostClip);
    } else if (user != 0 && won1 + won2 == heardWon1_ + heardWon2_ + 1) {
        // Reached only when the total rose by exactly one, so refreshing an unchanged score or
        // jumping several rounds makes no sound. The team whose count grew won the round.
        Play((won1 > heardWon1_) == (user == 1) ? kRoundWonClip : kRoundLostClip);
    }
    // A shorter list than the one remembered means the results started over; lowering the count
    // lets the next finished map be heard.
    if (match.maproundst1.size() < heardMaps_) heardMaps_ = match.maproundst1.size();
    heardWon1_ = won1;
    heardWon2_ = won2;
}

void MatchScreen::Play(const char* clip) {
    // Without an audio output the screen works silently.
    if (sounds != nullptr) sounds->PlayOnce(clip);
}

// ---- Colour scale ----

Color MatchScreen::RatingColor(float f) {
    // The thresholds lie 16 hundredths apart, so a factor of 1/16 takes a colour channel through
    // its full range within each band.
    return RatingColor(f, {124, 108, 92, 76}, 1.0f / 16);
}

// Runs from red through yellow and green to cyan as the rating rises. The thresholds must be in
// descending order, and mp should be one over their spacing to keep channels between 0 and 1. With
// the default scale, 1.00 becomes 100, which is 8 above 92, and gives {0.5, 1, 0}; 1.16 gives {0,
// 1, 0.5}.
Color MatchScreen::RatingColor(float f, const std::array<float, 4>& comps, float mp) {
    // Hundredths, rounded to the nearest whole number with halves to even.
    const float a = std::nearbyint(f * 100.0f);
    if (a > comps[0]) return {0, 1, 1, 1};
    if (a > comps[1]) return {0, 1, (a - comps[1]) * mp, 1};
    if (a > comps[2]) return {1 - (a - comps[2]) * mp, 1, 0, 1};
    if (a > comps[3]) return {1, (a - comps[3]) * mp, 0, 1};
    return {1, 0, 0, 1};
}

std::string MatchScreen::PortraitOf(Role role) {
    if (role == Role::O_NOT_SET) return "portrait";
    std::string key = "portrait_" + std::string(EnumName(role));
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// Shrinks long names by 2 per character: up to 6 characters give 32, 7 give 30 and 10 give 24. The
// formula also yields 32 at 6, so there is no jump, and the floor of 0 is reached at 22.
float MatchScreen::NicknameFontSize(const std::string& nickname) {
    const int length = CharacterCount(nickname);
    if (length < 7) return 32;
    return static_cast<float>(std::max(44 - 2 * length, 0));
}

}  // namespace quillor
