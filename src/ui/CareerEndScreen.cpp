/*
 * Shows the summary of a finished career, with a column of players beside it. The constructor
 * builds the labels once under the careerEndUI panel and registers a drawer, which later fetches a
 * fresh summary and only rewrites label texts. The two halves meet through label names, so a name
 * written in Refresh must be one that Build has created.
 */
#include "ui/CareerEndScreen.h"

#include <string>

#include "core/NumberFormat.h"
#include "platform/LayoutTree.h"
#include "ui/ClubScreenParts.h"
#include "ui/GameLayout.h"
#include "ui/LabelTranslator.h"
#include "ui/Screens.h"
#include "ui/TranslateObject.h"

namespace quillor {

namespace {

// The summary's lines top to bottom, and where they stand.
constexpr const char* kLines[] = {"careerEndClub",  "careerEndSeasons", "careerEndTitles",
                                  "careerEndBest",  "careerEndMoney",   "careerEndMatches"};
constexpr float kFirstLineY = 250;
constexpr float kLineStep = 62;

}  // namespace

CareerEndScreen::CareerEndScreen(GameLayout& layout, Screens& screens, LabelTranslator& labels)
    : layout_(layout) {
    Build(labels);
    // The drawer captures this, so the object must stay alive and in place for as long as the
    // drawer can run.
    screens.SetScreenDrawer("careerend", [this] { Refresh(); });
}

// Takes one count per tier, in the order of tiers: {1, 0, 2, 5} gives "Major level 1, T1 LAN 0, T2
// LAN 2, Online 5" in English. Zero counts are kept.
std::string CareerEndScreen::TitlesText(const std::array<int32_t, 4>& titles) {
    const std::string tiers[] = {Tr("Major level", "уровень Мейджора", "Major-Niveau"), "T1 LAN",
                                 "T2 LAN", "Online"};
    std::string text;
    for (std::size_t tier = 0; tier < titles.size(); ++tier) {
        if (tier > 0) text += ", ";
        text += tiers[tier] + " " + std::to_string(titles[tier]);
    }
    return text;
}

void CareerEndScreen::Refresh() {
    // Without a source set, a default summary still fills the lines.
    const CareerSummary s = summary ? summary() : CareerSummary{};
    // Same order and count as kLines, since the loop below pairs them by index.
    const std::string lines[] = {
        Tr("Club: ", "Клуб: ", "Verein: ") + s.club,
        Tr("Seasons: ", "Сезонов: ", "Saisons: ") + std::to_string(s.seasons),
        Tr("Titles: ", "Титулы: ", "Titel: ") + TitlesText(s.titles),
        Tr("Best ranking place: ", "Лучшее место в рейтинге: ", "Beste Platzierung: ") +
            (s.bestPlace > 0 ? "#" + std::to_string(s.bestPlace) : "-"),
        Tr("Money: ", "Деньги: ", "Geld: ") + FormatMoney(s.money),
        Tr("Matches: ", "Матчи: ", "Spiele: ") + std::to_string(s.matchesPlayed) +
            Tr(" played, ", " сыграно, ", " gespielt, ") + std::to_string(s.matchesWon) +
            Tr(" won", " выиграно", " gewonnen"),
    };
    for (std::size_t i = 0; i < std::size(kLines); ++i) SetText(layout_, kLines[i], lines[i]);
    for (int i = 0; i < kPlayerLines; ++i) {
        const auto at = static_cast<std::size_t>(i);
        std::string text;
        if (at < s.mostMatches.size()) {
            text = s.mostMatches[at].first + ": " + std::to_string(s.mostMatches[at].second) +
                   Tr(" matches", " матчей", " Spiele");
        }
        // Slots past the end of the list get an empty text, which clears what an earlier refresh
        // left there.
        SetText(layout_, "careerEndPlayer" + std::to_string(i), std::move(text));
    }
}

void CareerEndScreen::Build(LabelTranslator& labels) {
    const LayoutHandle panel = layout_["careerEndUI"];
    FixedLabel(layout_, labels, panel, "careerEndTitle", 130, 460, 1000, 80, 52, "careerEnd.title");
    FixedLabel(layout_, labels, panel, "careerEndOver", 130, 380, 1200, 50, 32,
               "careerEnd.calendarOver");
    float y = kFirstLineY;
    for (const char* line : kLines) {
        layout_.Label(panel, line, -150, y, 900, 56, 34);
        y -= kLineStep;
    }
    FixedLabel(layout_, labels, panel, "careerEndPlayersCaption", 560, kFirstLineY, 600, 56, 34,
               "careerEnd.mostMatches");
    // Player lines start one step below the caption, at 250 - 62 = 188, level with the second
    // summary line.
    for (int i = 0; i < kPlayerLines; ++i) {
        layout_.Label(panel, "careerEndPlayer" + std::to_string(i), 560,
                      kFirstLineY - kLineStep * static_cast<float>(i + 1), 600, 56, 32);
    }
    CaptionedButton(layout_, labels, panel, "careerEndNewCareer", 130, -400, 420, 100, "NewGame",
                    "menu.newCareer");
}

}  // namespace quillor
