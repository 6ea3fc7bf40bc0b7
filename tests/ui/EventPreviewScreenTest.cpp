// The overview of the user's event: the refusal without one, the group table ordered by
// points, the best players so far, and the bracket's names, placeholders and scores.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "core/Player.h"

namespace quillor {
namespace {

class EventPreviewScreenTest : public test::EventScreensFixture {
protected:
    // A drawn main event (or qualifier) starting on day 10 with the user's team in its field.
    std::shared_ptr<Tournament> Drawn(uint8_t btype = Tournament::kMainEvent) {
        auto event = Add("Autumn Cup", 10, 1, btype);
        CareerState::day = 10;
        event->GenerateTournament(world.context, true, myTeam, btype, 3);
        return event;
    }
    std::vector<std::string> Column(const char* part, int count) const {
        std::vector<std::string> texts;
        for (int i = 0; i < count; ++i) texts.push_back(driver.Text(part + std::to_string(i)));
        return texts;
    }
    std::vector<std::string> PlaceholderTexts() const {
        const auto& names = EventPreviewScreen::Placeholders();
        return {names.begin(), names.end()};
    }
    static std::string NameOf(const std::shared_ptr<Team>& team) { return team->teamName; }
};

TEST_F(EventPreviewScreenTest, WithoutACurrentEventItSaysSoAndGoesBackToTheMainMenu) {
    ShowScreen("eventpreview");
    EXPECT_TRUE(MessageOpen());
    EXPECT_EQ(driver.Text("popupText"), "You have to register for a tournament");
    EXPECT_EQ(screens.currentMenu, "menu");
    EXPECT_TRUE(driver.Shown("mainUI"));
    EXPECT_FALSE(driver.Shown("eventPreviewUI"));
}

// On the first day team 3 of the group beats team 0 (code 8) and team 1 beats team 2.
TEST_F(EventPreviewScreenTest, TheGroupTableOrdersByPointsAndKeepsSlotOrderOnTies) {
    const auto event = Drawn();
    const int group = event->GetGroup(myTeam->teamName);
    ASSERT_NE(group, Tournament::kNoGroup);
    const TeamGroup& standings = event->groups[static_cast<std::size_t>(group)];
    const std::vector<MatchSetting> firstDay(standings.matches.begin(), standings.matches.begin() + 2);
    event->SendResult(world.context, 10, 8, {}, {}, {}, firstDay[0].team1.get(),
                      firstDay[0].team2.get(), MatchType::BO3);
    event->SendResult(world.context, 10, 2, {}, {}, {}, firstDay[1].team1.get(),
                      firstDay[1].team2.get(), MatchType::BO3);

    ShowScreen("event");
    TapAndSettle("evOverview");

    ASSERT_TRUE(driver.Shown("eventPreviewUI"));
    EXPECT_EQ(driver.Text("epTitle"), "Autumn Cup");
    EXPECT_EQ(driver.Text("epGroup"), "Group " + EventPreviewScreen::GroupLetter(group));
    EXPECT_EQ(Column("epGroupTeams", 4),
              (std::vector<std::string>{NameOf(standings.teams[1]), NameOf(standings.teams[3]),
                                        NameOf(standings.teams[0]), NameOf(standings.teams[2])}));
    EXPECT_EQ(Column("epGroupPoints", 4), (std::vector<std::string>{"3", "3", "0", "0"}));
    EXPECT_EQ(Column("epBracketTeam", 14), PlaceholderTexts());
    EXPECT_EQ(Column("epBracketScore", 14), std::vector<std::string>(14, ""));
}

// Group B complete (every first team wins): B's first is quarter-final 2's first team, its
// second quarter-final 3's second team; every other slot still waits.
TEST_F(EventPreviewScreenTest, AfterGroupBFinishesItsTwoTeamsEnterTheBracket) {
    const auto event = Drawn();
    const TeamGroup& groupB = event->groups[1];
    for (const MatchSetting& match : std::vector<MatchSetting>(groupB.matches)) {
        CareerState::day = match.day;
        event->SendResult(world.context, match.day, 2, {}, {}, {}, match.team1.get(),
                          match.team2.get(), MatchType::BO3);
    }
    myTeam->currentTournament = 0;

    ShowScreen("eventpreview");

    std::vector<std::string> expected = PlaceholderTexts();
    expected[2] = NameOf(groupB.teams[0]);  // 6 points
    expected[5] = NameOf(groupB.teams[1]);  // 6 points, the later slot
    EXPECT_EQ(Column("epBracketTeam", 14), expected);
}

// The winner shows the maps its format needs, the loser the rest of the maps played.
TEST_F(EventPreviewScreenTest, PlayedMatchesShowTheirScoresUnplayedOnesNone) {
    const auto event = Drawn();
    auto t = [&](const char* name) { return world.Named(name); };
    event->quarterFinals[0] = {t("T1"), t("T2"), MatchType::BO3, 13, 2};   // 2-0
    event->quarterFinals[1] = {t("T3"), t("T4"), MatchType::BO3, 13, 8};   // 1-2
    event->quarterFinals[2] = {t("T5"), t("T6"), MatchType::BO3, 14, 0};   // not played
    event->semiFinals[0] = {t("T1"), t("T4"), MatchType::BO3, 15, 3};      // 2-1
    event->final = {t("T1"), t("T7"), MatchType::BO5, 16, 10};             // 2-3

    ShowScreen("eventpreview");

    const std::vector<std::string> scores = Column("epBracketScore", 14);
    EXPECT_EQ(std::vector<std::string>(scores.begin(), scores.begin() + 6),
              (std::vector<std::string>{"2", "0", "1", "2", "", ""}));
    EXPECT_EQ(scores[8], "2");
    EXPECT_EQ(scores[9], "1");
    EXPECT_EQ(scores[12], "2");
    EXPECT_EQ(scores[13], "3");
    EXPECT_EQ(driver.Text("epBracketTeam13"), "T7");
    // The winner of a played match stands out; neither side of an unplayed one does.
    auto bold = [&](int slot) { return tree.Get(driver.Find("epBracketTeam" + std::to_string(slot)))->bold; };
    EXPECT_TRUE(bold(0));
    EXPECT_FALSE(bold(1));
    EXPECT_FALSE(bold(2));
    EXPECT_TRUE(bold(3));
    EXPECT_FALSE(bold(4));
    EXPECT_FALSE(bold(5));
    EXPECT_TRUE(bold(13));
    EXPECT_EQ(driver.Text("epBracketTeam10"), "Quarters #3 Winner");
}

// The group line and the bracket's placeholders are in the player's language.
TEST_F(EventPreviewScreenTest, TheGroupAndThePlaceholdersSpeakThePlayersLanguage) {
    const auto event = Drawn();
    myTeam->currentTournament = 0;
    struct Case {
        Language language;
        const char* group;
        const char* first;
        const char* quarters;
        const char* semis;
    };
    for (const Case& c : {Case{Language::Russian, "Группа ", "1-й в группе A", "Победитель ЧФ №1",
                               "Победитель ПФ №2"},
                          Case{Language::German, "Gruppe ", "1. Gruppe A", "Sieger VF 1",
                               "Sieger HF 2"}}) {
        TranslateObject::language = c.language;
        ShowScreen("eventpreview");
        EXPECT_EQ(driver.Text("epGroup").rfind(c.group, 0), 0u) << driver.Text("epGroup");
        EXPECT_EQ(driver.Text("epBracketTeam0"), c.first);
        EXPECT_EQ(driver.Text("epBracketTeam8"), c.quarters);
        EXPECT_EQ(driver.Text("epBracketTeam13"), c.semis);
    }
}

// A qualifier has no play-offs: instead of a bracket no team would fill, its card says what
// each place of the group leads to and where the user's club stands, in the player's language.
TEST_F(EventPreviewScreenTest, AQualifierSaysWhatTheGroupLeadsToInsteadOfABracket) {
    const auto event = Drawn(Tournament::kQualifier);
    Add("Winter Masters", 20);
    event->unlockEvent = 1;
    myTeam->currentTournament = 0;
    ShowScreen("eventpreview");
    EXPECT_EQ(driver.Text("epGroup").rfind("Group ", 0), 0u);
    EXPECT_FALSE(driver.Shown("epBracketView"));
    EXPECT_FALSE(driver.Shown("epMatch0"));
    EXPECT_TRUE(driver.Shown("epQualifyView"));
    EXPECT_EQ(driver.Text("epQualifyCaption"), "Qualification");
    EXPECT_EQ(Column("epQualifyOutcome", 4),
              (std::vector<std::string>{"Qualified for Winter Masters", "Qualified for Winter Masters",
                                        "Out", "Out"}));
    // Before a match the table keeps slot order, and the draw puts the user's club last.
    const int group = event->GetGroup(myTeam->teamName);
    int place = 0;
    while (place < 4 && driver.Text("epGroupTeams" + std::to_string(place)) != myTeam->teamName) ++place;
    ASSERT_LT(place, 4);
    EXPECT_TRUE(tree.Get(driver.Find("epGroupTeams" + std::to_string(place)))->bold);
    const std::string standing = driver.Text("epQualifyStanding");
    EXPECT_EQ(standing.rfind(myTeam->teamName + ": place " + std::to_string(place + 1) +
                                 " in Group " + EventPreviewScreen::GroupLetter(group),
                             0),
              0u)
        << standing;

    TranslateObject::language = Language::German;
    ShowScreen("eventpreview");
    EXPECT_EQ(driver.Text("epQualifyOutcome0"), "Qualifiziert für Winter Masters");
    EXPECT_EQ(driver.Text("epQualifyOutcome3"), "Ausgeschieden");
    TranslateObject::language = Language::Russian;
    ShowScreen("eventpreview");
    EXPECT_EQ(driver.Text("epQualifyOutcome1"), "Выход на Winter Masters");

    // A main event shows its bracket again.
    myTeam->currentTournament = 1;
    world.events.At(1)->GenerateTournament(world.context, true, myTeam, Tournament::kMainEvent, 3);
    myTeam->currentTournament = 1;
    CareerState::day = 20;
    TranslateObject::language = Language::English;
    ShowScreen("eventpreview");
    EXPECT_TRUE(driver.Shown("epMatch0"));
    EXPECT_FALSE(driver.Shown("epQualifyView"));
    EXPECT_EQ(Column("epBracketTeam", 14), PlaceholderTexts());
}

// Three players of the field have played: three rows, best rating first, the rest empty.
TEST_F(EventPreviewScreenTest, TheBestPlayersSoFarFillAsManyRowsAsThereAre) {
    const auto event = Drawn();
    const int kills[] = {5, 25, 12};
    const char* nicks[] = {"low", "high", "mid"};
    for (int i = 0; i < 3; ++i) {
        auto player = test::MakePlayer(nicks[i], myTeam->teamName);
        player->stats = {i};
        myTeam->players.push_back(player);
        world.teams.playersInfo.AddPlayer(player);
        Stat line;
        line.SetStats(nicks[i]);
        line.kills = kills[i];
        line.deaths = 10;
        line.rounds = 24;
        line.damage = 90 * kills[i];
        line.kast = 0.7f;
        records.AddLine(i, 10, line);
    }
    CareerState::day = 11;

    ShowScreen("eventpreview");

    EXPECT_EQ(Column("epStatNick", 10),
              (std::vector<std::string>{"high", "mid", "low", "", "", "", "", "", "", ""}));
    EXPECT_TRUE(driver.Shown("epStatRow2"));
    EXPECT_FALSE(driver.Shown("epStatRow3")) << "a row without a player hides";
    EXPECT_EQ(driver.Text("epStatsEmpty"), "");
    const std::string rating = driver.Text("epStatRating0");
    ASSERT_EQ(rating.size(), 4u) << rating;
    EXPECT_EQ(rating[1], '.');
    EXPECT_EQ(driver.Text("epStatRating3"), "");
}

}  // namespace
}  // namespace quillor
