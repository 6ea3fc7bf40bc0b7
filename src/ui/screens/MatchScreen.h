#pragma once
// The match screen, drawn while the user watches a match: the score, the maps won and the
// round, the ten players with kills and deaths, money and carried weapon, how many of each
// team are alive, the kill feed of the current round, the radar of the map with a marker
// where each player fell and, under it, the series' maps with their scores. The match calls
// it through MatchView; a skipped match only clears the kill feed. The sides' colours (the
// theme's T and CT) mark each team's plate, alive count and nicknames in the feed.
//
// The radar's anchors (where a fallen player's marker may go) are built here from the icon
// tables, below each map's radar picture, since they come with the interface data.
//
// The radar's draws (zone, anchor, marker shift) come from the game's one random source, in
// the round's order: each marker's draws follow the kill that placed it. One seed therefore
// gives one watched match; a skipped match draws neither the radar nor the pauses of a
// watched one.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "match/MatchHost.h"
#include "platform/LayoutTree.h"

namespace quillor {

class AudioOutput;
class GameLayout;
class IconTables;
class RandomSource;
enum class WeaponSide : int8_t;

class MatchScreen final : public MatchView {
public:
    static constexpr int kFeedLines = 9;
    // Sizes the arrangement keeps on every shape: a line-up's width, a team plate's width,
    // the scoreboard's height, the band at the bottom the match's controls stand in, the
    // margin to the screen's edges and the gap between parts.
    static constexpr float kColumnWidth = 496;
    static constexpr float kPlateWidth = 680;
    static constexpr float kScoreHeight = 120;
    static constexpr float kControlsHeight = 88;
    static constexpr float kMargin = 24;
    static constexpr float kGap = 16;

    // A line of the kill feed: its row, the killer, the weapon's icon and the victim.
    struct FeedLine {
        LayoutHandle line;
        LayoutHandle killer;
        LayoutHandle weapon;
        LayoutHandle victim;
    };
    // What Arrange places: the scoreboard, the plates, the line-ups and their ten rows, the
    // radar's card with its caption, pictures' holder and, under the radar, the series' maps
    // (a caption, then each map's name and score), and the feed's card and caption.
    static constexpr int kSeriesLines = 5;
    struct Frame {
        LayoutHandle score;
        std::array<LayoutHandle, 2> plates{};
        std::array<LayoutHandle, 2> columns{};
        std::array<LayoutHandle, 10> slots{};
        LayoutHandle radarFrame;
        LayoutHandle radarCaption;
        LayoutHandle radar;
        LayoutHandle seriesCaption;
        std::array<LayoutHandle, kSeriesLines> seriesNames{};
        std::array<LayoutHandle, kSeriesLines> seriesScores{};
        LayoutHandle feed;
        LayoutHandle feedCaption;
    };
    // The screen's objects: each map's background and radar, the ten players' rows (team1's
    // first) and the kill feed, the scoreboard and the team plates, and the two hidden
    // markers of a fallen player.
    struct Parts {
        Frame frame;
        std::vector<LayoutHandle> backgrounds;
        std::vector<LayoutHandle> radars;
        std::array<LayoutHandle, 10> portraits{};
        std::array<LayoutHandle, 10> nicknames{};
        std::array<LayoutHandle, 10> kd{};
        std::array<LayoutHandle, 10> balance{};
        std::array<LayoutHandle, 10> devices{};
        std::array<FeedLine, kFeedLines> lines{};
        std::array<LayoutHandle, 2> teamNames{};
        std::array<LayoutHandle, 2> rounds{};
        std::array<LayoutHandle, 2> alive{};
        std::array<LayoutHandle, 2> sideStripes{};
        std::array<std::vector<LayoutHandle>, 2> mapPips;
        LayoutHandle roundNumber;
        LayoutHandle mapName;
        LayoutHandle ttDown;
        LayoutHandle ctDown;
    };
    // Builds the match screen on its panel, laid out like a broadcast.
    static void Build(GameLayout& g, LayoutHandle matchUI);

    // All references must outlive the screen. `random` is the game's random source.
    MatchScreen(GameLayout& layout, const IconTables& icons, RandomSource& random);
    ~MatchScreen() override;
    MatchScreen(const MatchScreen&) = delete;
    MatchScreen& operator=(const MatchScreen&) = delete;

    // Places every part for the screen's size and safe area; runs whenever the screen changes
    // shape.
    void Arrange();

    // What the match shows. RefreshInterface also makes `match` the one the kill feed looks
    // its victims up in; SetMatch does so without drawing (null: no match). The screen keeps
    // only a pointer: whoever discards the match sets null first.
    void SwitchMap(int map) override;
    void ResetKillFeed() override;
    void KillFeed(const std::string& killer, Weapon weapon, const std::string& victim) override;
    void AppearFrag(uint8_t currentMap, uint8_t deadSide, uint8_t site, uint8_t entring) override;
    void RefreshInterface(const Match& match) override;
    void SetMatch(const Match* match) { match_ = match; }

    // The colour scale of ratings and other statistics, from red through yellow and green to
    // cyan. The first form uses the rating thresholds 124, 108, 92, 76 (hundredths) and the
    // step 1/16; the second takes four falling thresholds and the step.
    static Color RatingColor(float f);
    static Color RatingColor(float f, const std::array<float, 4>& comps, float mp);

    // Font size of a nickname in the kill feed: smaller for long names.
    static float NicknameFontSize(const std::string& nickname);
    // The portrait picture of a player of this role; the plain one without a role.
    static std::string PortraitOf(Role role);

    // The sounds of a watched match (none while null): a line of the kill feed, a round won or
    // lost by the user's team, a map won by it.
    AudioOutput* sounds = nullptr;
    static constexpr const char* kKillClip = "kill";
    static constexpr const char* kRoundWonClip = "roundWon";
    static constexpr const char* kRoundLostClip = "roundLost";
    static constexpr const char* kMapWonClip = "mapWon";

private:
    enum Zone { kASite, kBSite, kMid };
    // The feed's card between these widths, its lines drawn at the scale that fills it; the
    // radar picture's own side.
    static constexpr float kFeedMinWidth = 484;
    static constexpr float kFeedMaxWidth = 640;
    static constexpr float kFeedRowWidth = 420;
    // A line-up row at least this tall has three lines, and the line-up this width.
    static constexpr float kThreeLineSlot = 200;
    static constexpr float kNarrowColumnWidth = 416;
    static constexpr float kRadarSide = 256;

    void BuildAnchors(const IconTables& icons);
    Zone DrawZone(uint8_t site);
    // Plays the sound of a round or a map that ended since the last refresh.
    void SoundOfTheScore(const Match& match, int won1, int won2);
    void Play(const char* clip);
    // The team plates' side stripes and alive counts, and the marks of the maps won.
    void ShowSides(const Match& match);
    void ShowMapsWon(const Match& match);
    // The series under the radar: each map the format plays, its score once played or under
    // way, a dash before.
    void ShowSeries(const Match& match);
    const Color& SideColour(WeaponSide side) const;

    LayoutTree& tree_;
    LayoutListenerId screenListener_{};
    Frame frame_;
    const IconTables& icons_;
    RandomSource& random_;
    const Match* match_ = nullptr;
    // The score at the last refresh, to hear a round or a map end.
    int heardWon1_ = 0;
    int heardWon2_ = 0;
    std::size_t heardMaps_ = 0;

    std::vector<LayoutHandle> backgrounds_;
    std::vector<LayoutHandle> radars_;
    std::array<LayoutHandle, 10> portraits_{};
    std::array<LayoutHandle, 10> nicknames_{};
    std::array<LayoutHandle, 10> kd_{};
    std::array<LayoutHandle, 10> balance_{};
    std::array<LayoutHandle, 10> devices_{};
    std::array<FeedLine, kFeedLines> lines_{};
    std::array<LayoutHandle, kFeedLines> markers_{};
    LayoutHandle teamname1_, teamname2_, rounds1_, rounds2_, roundNumber_, alive1_, alive2_;
    LayoutHandle ttDown_, ctDown_;
    LayoutHandle mapName_;
    std::array<LayoutHandle, 2> sideStripes_{};
    std::array<std::vector<LayoutHandle>, 2> mapPips_;
    // Where each team's marks are centred, as the layout built them.
    std::array<float, 2> pipCentres_{};
    // The theme's colours the screen paints with.
    Color sideT_, sideCT_, text_, muted_, mapWon_, mapOpen_;
    // Anchors per map, per set (TT, CT, ANY) and per zone (A site, B site, mid).
    std::vector<std::array<std::array<std::vector<LayoutHandle>, 3>, 3>> anchors_;
};

}  // namespace quillor
