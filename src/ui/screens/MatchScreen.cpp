#include "ui/screens/MatchScreen.h"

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
#include "ui/framework/GameLayout.h"
#include "ui/parts/ScreenKit.h"
#include "ui/parts/IconTables.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

namespace {

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Where on the team's map counters its side is kept: 0 T, 1 CT.
constexpr std::size_t kSideEntry = 2;
constexpr std::size_t kRoundsEntry = 1;

// The player at line-up position p of a team, or null when the roster is shorter.
const Player* LineUp(const std::shared_ptr<Team>& team, std::size_t p) {
    if (!team || p >= team->players.size() || !team->players[p]) return nullptr;
    return team->players[p].get();
}

WeaponSide SideOf(const Team& team) {
    return team.mapStat[kSideEntry] == 0 ? WeaponSide::T : WeaponSide::CT;
}

// Characters of a nickname, counting a multi-byte UTF-8 character once.
int CharacterCount(const std::string& text) {
    int count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

std::string TwoDigits(int value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace

MatchScreen::MatchScreen(GameLayout& layout, const IconTables& icons, RandomSource& random)
    : tree_(layout.Tree()), icons_(icons), random_(random) {
    const Parts& parts = layout.Kept<Parts>();
    frame_ = parts.frame;
    backgrounds_ = parts.backgrounds;
    radars_ = parts.radars;
    portraits_ = parts.portraits;
    nicknames_ = parts.nicknames;
    kd_ = parts.kd;
    balance_ = parts.balance;
    devices_ = parts.devices;
    lines_ = parts.lines;
    teamname1_ = parts.teamNames[0];
    teamname2_ = parts.teamNames[1];
    rounds1_ = parts.rounds[0];
    rounds2_ = parts.rounds[1];
    roundNumber_ = parts.roundNumber;
    alive1_ = parts.alive[0];
    alive2_ = parts.alive[1];
    ttDown_ = parts.ttDown;
    ctDown_ = parts.ctDown;
    mapName_ = parts.mapName;
    sideStripes_ = parts.sideStripes;
    mapPips_ = parts.mapPips;
    for (std::size_t t = 0; t < 2; ++t) {
        if (!mapPips_[t].empty()) pipCentres_[t] = tree_.Get(mapPips_[t].front())->position.x;
    }
    sideT_ = layout.Role("sideT");
    sideCT_ = layout.Role("sideCT");
    text_ = layout.Role("text");
    muted_ = layout.Role("muted");
    mapWon_ = layout.Role("gold");
    mapOpen_ = layout.Role("faint");
    BuildAnchors(icons);
    screenListener_ = tree_.AddScreenListener([this] { Arrange(); });
    Arrange();
}

MatchScreen::~MatchScreen() { tree_.RemoveScreenListener(screenListener_); }

// ---- Building ----

namespace {

// One player's row of a line-up: the portrait at the screen's edge, the nickname and the icon
// of the carried weapon on the first line, kills and deaths and money on the second. Rows of
// the right-hand line-up are mirrored. Arrange places the parts for the row's height.
LayoutHandle BuildSlot(GameLayout& g, LayoutHandle column) {
    LayoutTree& tree = g.Tree();
    const float out = tree.Get(column)->position.x < 0 ? -1.0f : 1.0f;
    const HAlign outer = out < 0 ? HAlign::Left : HAlign::Right;
    const HAlign inner = out < 0 ? HAlign::Right : HAlign::Left;
    const LayoutHandle slot = g.Image(column, "playerSlot", 0, 0, MatchScreen::kColumnWidth, 160, "card");
    g.Image(slot, "players", 0, 0, 104, 104, "portrait");
    const LayoutHandle nickname = g.Label(slot, "nicknames", 0, 0, 188, 52, 36);
    g.Style(nickname, "body", "text", outer);
    tree.Get(nickname)->bold = true;
    const LayoutHandle kd = g.Label(slot, "kd", 0, 0, 104, 48, 32);
    g.Style(kd, "label", "text", outer);
    tree.Get(kd)->bold = true;
    g.Style(g.Label(slot, "balance", 0, 0, 200, 48, 32), "label", "muted", inner);
    g.Paint(g.Image(slot, "boughtDevice", 0, 0, 128, 48), "text");
    return slot;
}

}  // namespace

// The match screen, laid out like a broadcast on the map's background: the scoreboard at the
// top (each team's plate with its side's colour and how many are alive, the rounds, the maps
// won, the map and the round), the two line-ups down the screen's edges, and between them the
// radar and the kill feed. The backgrounds and radars of all seven maps are built hidden; one
// of each is shown per map. The two marker templates stay hidden; markers are copies placed
// on the radar's anchors. Where each part stands is Arrange's, for the screen's shape.
void MatchScreen::Build(GameLayout& g, LayoutHandle matchUI) {
    LayoutTree& tree = g.Tree();
    Parts parts;
    for (int map = 0; map < kMapCount; ++map) {
        LayoutHandle background = g.Image(matchUI, "mapBackground", 0, 0, grid::kCanvasWidth, grid::kCanvasHeight,
                                        "map_" + MapKey(map) + "_background");
        g.Stretch(background);
        tree.Get(background)->coverPicture = true;
        tree.SetActive(background, false);
        parts.backgrounds.push_back(background);
    }
    const auto bold = [&](LayoutHandle label) { tree.Get(label)->bold = true; };

    // The score in the middle of the top edge.
    const LayoutHandle score = g.Image(matchUI, "matchScore", 0, 456, 480, 120, "card");
    parts.frame.score = score;
    for (int team = 1; team <= 2; ++team) {
        const std::string n = std::to_string(team);
        const float side = team == 1 ? -1.0f : 1.0f;
        const LayoutHandle rounds = g.Label(score, "rounds" + n, side * 160, 12, 120, 80, 64);
        g.Style(rounds, "hero");
        parts.rounds[static_cast<std::size_t>(team - 1)] = rounds;
        bold(rounds);
        // One mark per map the team needs; the match screen shows as many as the format asks.
        // A dot says all it says by its colour: it is not an icon to make out.
        for (int k = 0; k < 3; ++k) {
            const LayoutHandle pip =
                g.Image(score, "mapPip" + n, side * 160, -40, 18, 18, "page_marker");
            g.Paint(pip, "faint");
            tree.Get(pip)->decorative = true;
            tree.SetActive(pip, false);
            parts.mapPips[static_cast<std::size_t>(team - 1)].push_back(pip);
        }
    }
    parts.mapName = g.Label(score, "matchMapName", 0, 24, 200, 40, 28);
    g.Style(parts.mapName, "caption", "muted");
    parts.roundNumber = g.Label(score, "roundNumber", 0, -18, 200, 44, 32);
    g.Style(parts.roundNumber, "label");

    // The teams' plates in the top corners: the alive count at the outer end, the name
    // towards the score, and a stripe in the colour of the side the team plays.
    for (int team = 1; team <= 2; ++team) {
        const std::string n = std::to_string(team);
        const float out = team == 1 ? -1.0f : 1.0f;
        const LayoutHandle plate =
            g.Image(matchUI, "teamPlate" + n, out * 596, 456, kPlateWidth, 104, "card");
        const std::size_t t = static_cast<std::size_t>(team - 1);
        parts.frame.plates[t] = plate;
        parts.sideStripes[t] = g.Image(plate, "teamSide" + n, out * -328, 0, 8, 72, "bar");
        g.Paint(parts.sideStripes[t], "line");
        const LayoutHandle name = g.Label(plate, "teamname" + n, out * -92, 0, 448, 60, 44);
        parts.teamNames[t] = name;
        g.Style(name, "header", "text", team == 1 ? HAlign::Right : HAlign::Left);
        g.Style(g.Label(plate, "alive" + n + "Caption", out * 236, 22, 176, 36, 28, "match.alive"),
              "caption", "muted");
        const LayoutHandle alive = g.Label(plate, "alive" + n, out * 236, -16, 176, 52, 40);
        parts.alive[t] = alive;
        g.Style(alive, "header");
        bold(alive);
    }

    // The line-ups down the left and right edges, team1's on the left.
    for (int team = 1; team <= 2; ++team) {
        const float out = team == 1 ? -1.0f : 1.0f;
        const std::size_t t = static_cast<std::size_t>(team - 1);
        const LayoutHandle column = g.Panel(matchUI, "team" + std::to_string(team) + "Column",
                                            out * 688, -56, kColumnWidth, 856);
        parts.frame.columns[t] = column;
        for (int slot = 0; slot < 5; ++slot) {
            parts.frame.slots[t * 5 + static_cast<std::size_t>(slot)] = BuildSlot(g, column);
        }
    }

    // The radar of the map, in a card of its own.
    const LayoutHandle radarFrame = g.Image(matchUI, "radarFrame", -216, 100, 448, 544, "card");
    parts.frame.radarFrame = radarFrame;
    parts.frame.radarCaption = g.Label(radarFrame, "radarCaption", 0, 248, 408, 40, 28, "match.radar");
    g.Style(parts.frame.radarCaption, "caption", "muted");
    LayoutHandle radar = g.Panel(radarFrame, "radar", 0, -20, 0, 0);
    parts.frame.radar = radar;
    for (int map = 0; map < kMapCount; ++map) {
        LayoutHandle picture = g.Image(radar, "mapRadars", 0, 0, kRadarSide, kRadarSide,
                                     "map_" + MapKey(map) + "_radar");
        tree.Get(picture)->scale = {1.625f, 1.625f, 1.625f};
        tree.SetActive(picture, false);
        parts.radars.push_back(picture);
    }

    // The maps of the series under the radar.
    parts.frame.seriesCaption = g.Label(radarFrame, "seriesCaption", 0, 0, 408, 40, 28);
    g.Style(parts.frame.seriesCaption, "caption", "muted");
    for (std::size_t k = 0; k < kSeriesLines; ++k) {
        parts.frame.seriesNames[k] = g.Label(radarFrame, "seriesMap", 0, 0, 240, 44, 32);
        g.Style(parts.frame.seriesNames[k], "label", "text", HAlign::Left);
        parts.frame.seriesScores[k] = g.Label(radarFrame, "seriesScore", 0, 0, 140, 44, 32);
        g.Style(parts.frame.seriesScores[k], "label", "text", HAlign::Right);
        tree.Get(parts.frame.seriesScores[k])->bold = true;
    }

    // The kill feed: killer, weapon, victim. Each line is drawn at a scale Arrange sets, so
    // that a nickname at the size the feed's rule gives it (26 for nine characters) is still
    // drawn at a size a player reads.
    const LayoutHandle feed = g.Image(matchUI, "killFeed", 232, 100, 416, 544, "card");
    parts.frame.feed = feed;
    parts.frame.feedCaption = g.Label(feed, "killFeedCaption", 0, 248, 376, 40, 28, "match.killFeed");
    g.Style(parts.frame.feedCaption, "caption", "muted");
    for (int line = 0; line < kFeedLines; ++line) {
        const LayoutHandle row =
            g.Image(feed, "kills", 0, 200 - 52.0f * static_cast<float>(line), kFeedRowWidth, 46, "row");
        g.Paint(row, "raised");
        FeedLine& feedLine = parts.lines[static_cast<std::size_t>(line)];
        feedLine.line = row;
        feedLine.killer = g.Label(row, "player1s", -136, 0, 140, 46, 32);
        g.Style(feedLine.killer, "label", "text", HAlign::Right);
        feedLine.weapon = g.Image(row, "sprites", 0, 0, 120, 45);
        g.Paint(feedLine.weapon, "text");
        feedLine.victim = g.Label(row, "player2s", 136, 0, 140, 46, 32);
        g.Style(feedLine.victim, "label", "text", HAlign::Left);
        tree.SetActive(row, false);
    }

    // A fallen player's mark: a dot in the colour of his side, which says all it says by that
    // colour.
    LayoutHandle tt = g.Image(matchUI, "ttDown", 0, 0, 14, 14, "match_fallen");
    g.Paint(tt, "sideT");
    tree.Get(tt)->decorative = true;
    tree.SetActive(tt, false);
    LayoutHandle ct = g.Image(matchUI, "ctDown", 0, 0, 14, 14, "match_fallen");
    g.Paint(ct, "sideCT");
    tree.Get(ct)->decorative = true;
    tree.SetActive(ct, false);
    parts.ttDown = tt;
    parts.ctDown = ct;
    // The line-ups' rows share their names: found within the screen, team1's first.
    const auto fill = [&](std::array<LayoutHandle, 10>& slots, const char* name) {
        const std::vector<LayoutHandle> found = tree.FindAll(matchUI, name);
        for (std::size_t i = 0; i < slots.size() && i < found.size(); ++i) slots[i] = found[i];
    };
    fill(parts.portraits, "players");
    fill(parts.nicknames, "nicknames");
    fill(parts.kd, "kd");
    fill(parts.balance, "balance");
    fill(parts.devices, "boughtDevice");
    g.Keep(parts);
}

// ---- Arranging for the screen's shape ----

// The parts fill the screen they are given. Both sides keep the larger of the two side insets
// (a phone turned round puts its camera at the other edge) plus a margin, so the screen is
// symmetric and nothing stands in a rounded corner; the scoreboard holds the top edge, the
// line-ups run down to the bottom one, their rows sharing the height, and between them the
// radar and the feed fill what the controls' band at the bottom leaves. A wider screen gives
// the feed and the radar more room, a taller one taller rows.
void MatchScreen::Arrange() {
    const Vec2 screen = tree_.ScreenSize();
    const SafeInsets insets = tree_.Insets();
    const auto place = [this](LayoutHandle handle, float x, float y, float w, float h) {
        if (LayoutObject* object = tree_.Get(handle)) {
            object->position = {x, y};
            object->size = {w, h};
        }
    };
    const auto move = [this](LayoutHandle handle, float x, float y) {
        if (LayoutObject* object = tree_.Get(handle)) object->position = {x, y};
    };
    const float side = std::max(insets.left, insets.right) + kMargin;
    const float right = screen.x / 2 - side;
    const float top = screen.y / 2 - insets.top - kMargin;
    const float bottom = -screen.y / 2 + insets.bottom + kMargin;

    // The scoreboard.
    const float scoreY = top - kScoreHeight / 2;
    move(frame_.score, 0, scoreY);
    for (std::size_t t = 0; t < 2; ++t) {
        const float out = t == 0 ? -1.0f : 1.0f;
        move(frame_.plates[t], out * (right - kPlateWidth / 2), scoreY);
    }

    // The line-ups. A row tall enough for three lines puts the weapon on a line of its own
    // and the line-up takes less width, which goes to the radar and the feed.
    const float columnTop = top - kScoreHeight - kGap;
    const float columnHeight = columnTop - bottom;
    const float slotHeight = (columnHeight - 4 * kGap) / 5;
    const bool threeLines = slotHeight >= kThreeLineSlot;
    const float columnWidth = threeLines ? kNarrowColumnWidth : kColumnWidth;
    const float portrait = threeLines ? 112.0f : std::clamp(slotHeight - 56, 104.0f, 120.0f);
    const float lineY = threeLines ? slotHeight * 0.28f : std::max(slotHeight * 0.2f, 32.0f);
    for (std::size_t t = 0; t < 2; ++t) {
        const float out = t == 0 ? -1.0f : 1.0f;
        place(frame_.columns[t], out * (right - columnWidth / 2), (columnTop + bottom) / 2,
              columnWidth, columnHeight);
        for (std::size_t k = 0; k < 5; ++k) {
            const std::size_t slot = t * 5 + k;
            place(frame_.slots[slot], 0,
                  columnHeight / 2 - slotHeight / 2 - static_cast<float>(k) * (slotHeight + kGap),
                  columnWidth, slotHeight);
            // Towards the screen's edge (+) and towards the middle (-), in the slot's units.
            const float edge = columnWidth / 2 - 16;
            place(portraits_[slot], out * (edge - portrait / 2), 0, portrait, portrait);
            const float textOuter = edge - portrait - 16;
            if (threeLines) {
                place(nicknames_[slot], out * (textOuter - edge) / 2, lineY, textOuter + edge, 52);
                place(kd_[slot], out * (textOuter - 48), 0, 96, 48);
                place(balance_[slot], out * (-edge + 72), 0, 144, 48);
                place(devices_[slot], out * (textOuter - 64), -lineY, 128, 48);
                continue;
            }
            place(devices_[slot], out * (-edge + 64), lineY, 128, 48);
            const float nameInner = -edge + 128 + 12;
            place(nicknames_[slot], out * (nameInner + textOuter) / 2, lineY, textOuter - nameInner, 52);
            place(kd_[slot], out * (textOuter - 52), -lineY, 104, 48);
            place(balance_[slot], out * (-edge + 100), -lineY, 200, 48);
        }
    }

    // The radar and the feed between the line-ups, over the controls' band.
    const float middle = right - columnWidth - kGap;
    const float width = 2 * middle;
    const float cardsTop = columnTop;
    const float cardsBottom = bottom + kControlsHeight + kGap;
    const float cardsHeight = cardsTop - cardsBottom;
    const float cardsY = (cardsTop + cardsBottom) / 2;
    const float feedWidth = std::clamp(width * 0.56f, kFeedMinWidth, kFeedMaxWidth);
    const float radarWidth = width - feedWidth - kGap;
    place(frame_.radarFrame, -middle + radarWidth / 2, cardsY, radarWidth, cardsHeight);
    place(frame_.feed, middle - feedWidth / 2, cardsY, feedWidth, cardsHeight);
    const float captionY = cardsHeight / 2 - 32;
    place(frame_.radarCaption, 0, captionY, radarWidth - 32, 40);
    place(frame_.feedCaption, 0, captionY, feedWidth - 32, 40);
    const float below = cardsHeight - 56 - 16;
    // The radar under its caption, the series under the radar, the two as one block in the
    // middle of the card.
    constexpr float kSeriesLine = 44;
    constexpr float kSeriesHeight = 16 + 40 + kSeriesLines * kSeriesLine;
    const float radarSide = std::min(radarWidth - 32, below - kSeriesHeight);
    const float blockTop = cardsHeight / 2 - 56 - (below - radarSide - kSeriesHeight) / 2;
    move(frame_.radar, 0, blockTop - radarSide / 2);
    const float seriesTop = blockTop - radarSide - 16;
    place(frame_.seriesCaption, 0, seriesTop - 20, radarWidth - 32, 40);
    const float nameWidth = radarWidth - 32 - 140 - 16;
    for (std::size_t k = 0; k < kSeriesLines; ++k) {
        const float y = seriesTop - 40 - kSeriesLine / 2 - static_cast<float>(k) * kSeriesLine;
        place(frame_.seriesNames[k], -radarWidth / 2 + 16 + nameWidth / 2, y, nameWidth, kSeriesLine);
        place(frame_.seriesScores[k], radarWidth / 2 - 16 - 70, y, 140, kSeriesLine);
    }
    const float radarScale = radarSide / kRadarSide;
    for (const LayoutHandle picture : radars_) {
        if (LayoutObject* object = tree_.Get(picture)) object->scale = {radarScale, radarScale, radarScale};
    }
    const float rowScale = (feedWidth - 16) / kFeedRowWidth;
    const float spacing = below / kFeedLines;
    const float rowHeight = (spacing - 10) / rowScale;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const FeedLine& line = lines_[i];
        place(line.line, 0, cardsHeight / 2 - 56 - spacing / 2 - static_cast<float>(i) * spacing,
              kFeedRowWidth, rowHeight);
        if (LayoutObject* row = tree_.Get(line.line)) row->scale = {rowScale, rowScale, 1};
        for (const LayoutHandle name : {line.killer, line.victim}) {
            if (LayoutObject* label = tree_.Get(name)) label->size.y = rowHeight;
        }
    }
}

// Each radar picture gets three groups of anchors (TT, CT, ANY), each split into A site, B site
// and mid. An anchor is an empty panel; a marker placed there becomes its child.
void MatchScreen::BuildAnchors(const IconTables& icons) {
    const char* setNames[] = {"positionsTT", "positionsCT", "positionsANY"};
    const char* zoneNames[] = {"asite", "bsite", "mid"};
    const AnchorSet sets[] = {AnchorSet::TT, AnchorSet::CT, AnchorSet::ANY};
    anchors_.resize(radars_.size());
    for (std::size_t map = 0; map < radars_.size(); ++map) {
        for (std::size_t s = 0; s < 3; ++s) {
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

void MatchScreen::ResetKillFeed() {
    for (const FeedLine& line : lines_) tree_.SetActive(line.line, false);
    for (LayoutHandle& marker : markers_) {
        if (tree_.IsValid(marker)) tree_.Destroy(marker);
        marker = {};
    }
}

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
    if (match_ != nullptr) {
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
            if (LayoutObject* portrait = tree_.Get(portraits_[slot])) portrait->color = kGrey;
            victimSide = SideOf(*victimTeam);
            killerSide = victimSide == WeaponSide::T ? WeaponSide::CT : WeaponSide::T;
            break;
        }
    }

    if (LayoutObject* text = tree_.Get(free->killer)) {
        text->text = killer;
        text->fontSize = NicknameFontSize(killer);
        text->color = SideColour(killerSide);
    }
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

    const std::size_t set = entring == 1 ? (deadSide == 0 ? 0 : 1) : 2;
    const Zone zone = DrawZone(site);
    const std::vector<LayoutHandle>& anchors = anchors_[currentMap][set][zone];
    const auto occupied = [this](LayoutHandle anchor) {
        const LayoutObject* object = tree_.Get(anchor);
        return object == nullptr || !object->Children().empty();
    };
    // A zone always has more anchors than a round has markers; this only guards broken data.
    if (std::all_of(anchors.begin(), anchors.end(), occupied)) return;
    LayoutHandle anchor;
    do {
        anchor = anchors[static_cast<std::size_t>(
            random_.Int(0, static_cast<int32_t>(anchors.size())))];
    } while (occupied(anchor));

    const LayoutHandle marker = tree_.CreateFromTemplate(deadSide == 0 ? ttDown_ : ctDown_, anchor);
    tree_.SetActive(marker, true);
    const float dx = random_.Real(-2.5f, 2.5f);
    const float dy = random_.Real(-2.5f, 2.5f);
    tree_.Get(marker)->position = {dx, dy};
    *slot = marker;
}

// A marker lands at the round's bomb site about 68 times in 100, in mid about 28 times and at
// the other site 4 times.
MatchScreen::Zone MatchScreen::DrawZone(uint8_t site) {
    const bool siteA = site == 1;
    const int32_t first = random_.Int(0, 100);
    if (first < 4) return siteA ? kBSite : kASite;
    const int32_t second = random_.Int(0, 100);
    if (second < 29) return kMid;
    return siteA ? kASite : kBSite;
}

void MatchScreen::RefreshInterface(const Match& match) {
    match_ = &match;
    std::array<int, 2> alive{0, 0};
    for (std::size_t slot = 0; slot < 10; ++slot) {
        const std::shared_ptr<Team>& team = slot < 5 ? match.team1 : match.team2;
        const Player* player = LineUp(team, slot % 5);
        if (player == nullptr) continue;
        const auto& counters = player->mapStat;
        const bool died = counters[mapstat::kRoundDied] != 0;
        if (LayoutObject* text = tree_.Get(nicknames_[slot])) {
            text->text = player->nickname;
            text->color = died ? muted_ : text_;
        }
        if (LayoutObject* text = tree_.Get(kd_[slot])) {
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
    tree_.Get(rounds1_)->text = TwoDigits(won1);
    tree_.Get(rounds2_)->text = TwoDigits(won2);
    if (match.team1) tree_.Get(teamname1_)->text = match.team1->teamName;
    if (match.team2) tree_.Get(teamname2_)->text = match.team2->teamName;
    const int played = won1 + won2;
    tree_.Get(roundNumber_)->text =
        played < 30 ? Tr("Round ", "Раунд ", "Runde ") + std::to_string(played + 1) + "/30"
                    : Tr("Overtimes", "Овертаймы", "Verlängerung");
    tree_.Get(alive1_)->text = std::to_string(alive[0]);
    tree_.Get(alive2_)->text = std::to_string(alive[1]);
    ShowSides(match);
    ShowMapsWon(match);
    ShowSeries(match);
    SoundOfTheScore(match, won1, won2);
}

const Color& MatchScreen::SideColour(WeaponSide side) const {
    switch (side) {
        case WeaponSide::T: return sideT_;
        case WeaponSide::CT: return sideCT_;
        default: return text_;
    }
}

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
    const int needed = static_cast<int>(match.type) + 1;
    std::array<int, 2> won{0, 0};
    const std::size_t played = std::min(match.maproundst1.size(), match.maproundst2.size());
    for (std::size_t m = 0; m < played; ++m) {
        ++won[match.maproundst1[m] > match.maproundst2[m] ? 0 : 1];
    }
    for (std::size_t t = 0; t < 2; ++t) {
        const std::vector<LayoutHandle>& pips = mapPips_[t];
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

void MatchScreen::ShowSeries(const Match& match) {
    // The veto entries of the maps a format plays, in the order they are played.
    static constexpr std::array<std::size_t, 1> kBo1{6};
    static constexpr std::array<std::size_t, 3> kBo3{2, 3, 6};
    static constexpr std::array<std::size_t, 5> kBo5{2, 3, 4, 5, 6};
    std::vector<std::size_t> entries;
    switch (match.type) {
        case MatchType::BO1: entries.assign(kBo1.begin(), kBo1.end()); break;
        case MatchType::BO3: entries.assign(kBo3.begin(), kBo3.end()); break;
        case MatchType::BO5: entries.assign(kBo5.begin(), kBo5.end()); break;
    }
    if (LayoutObject* caption = tree_.Get(frame_.seriesCaption)) {
        caption->text = Tr("Maps", "Карты", "Karten");
    }
    const std::size_t played = std::min(match.maproundst1.size(), match.maproundst2.size());
    const int won1 = match.team1 ? match.team1->mapStat[kRoundsEntry] : 0;
    const int won2 = match.team2 ? match.team2->mapStat[kRoundsEntry] : 0;
    for (std::size_t k = 0; k < kSeriesLines; ++k) {
        const bool shown = k < entries.size();
        tree_.SetActive(frame_.seriesNames[k], shown);
        tree_.SetActive(frame_.seriesScores[k], shown);
        if (!shown) continue;
        const std::size_t entry = entries[k];
        const bool known = entry < match.pickbans.size() && match.pickbans[entry] < kMapCount;
        LayoutObject* name = tree_.Get(frame_.seriesNames[k]);
        LayoutObject* score = tree_.Get(frame_.seriesScores[k]);
        name->text = known ? MapTitle(match.pickbans[entry]) : "-";
        const bool current = k == played && known && match.pickbans[entry] == match.currentMap;
        if (k < played) {
            score->text = std::to_string(match.maproundst1[k]) + " : " + std::to_string(match.maproundst2[k]);
        } else if (current) {
            score->text = std::to_string(won1) + " : " + std::to_string(won2);
        } else {
            score->text = "-";
        }
        name->color = current ? text_ : muted_;
        score->color = current ? text_ : muted_;
    }
}

void MatchScreen::SoundOfTheScore(const Match& match, int won1, int won2) {
    const uint8_t user = match.playerTeam;
    if (match.maproundst1.size() > heardMaps_ && !match.maproundst1.empty() &&
        match.maproundst1.size() == match.maproundst2.size()) {
        heardMaps_ = match.maproundst1.size();
        const bool firstWon = match.maproundst1.back() > match.maproundst2.back();
        if (user != 0) Play(firstWon == (user == 1) ? kMapWonClip : kRoundLostClip);
    } else if (user != 0 && won1 + won2 == heardWon1_ + heardWon2_ + 1) {
        Play((won1 > heardWon1_) == (user == 1) ? kRoundWonClip : kRoundLostClip);
    }
    if (match.maproundst1.size() < heardMaps_) heardMaps_ = match.maproundst1.size();
    heardWon1_ = won1;
    heardWon2_ = won2;
}

void MatchScreen::Play(const char* clip) {
    if (sounds != nullptr) sounds->PlayOnce(clip);
}

// ---- Colour scale ----

Color MatchScreen::RatingColor(float f) {
    return RatingColor(f, {124, 108, 92, 76}, 1.0f / 16);
}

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
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

float MatchScreen::NicknameFontSize(const std::string& nickname) {
    const int length = CharacterCount(nickname);
    if (length < 7) return 32;
    return static_cast<float>(std::max(44 - 2 * length, 0));
}

}  // namespace quillor
