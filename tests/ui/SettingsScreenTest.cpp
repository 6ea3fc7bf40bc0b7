// The settings rings with their labels, the frame settings handed to the host, the volume
// slider, and the career's buttons: save and quit, and a new career that asks first.

#include "ui/screens/SettingsScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "core/CareerState.h"
#include "core/Difficulty.h"

namespace quillor {
namespace {

// Taps arrows, buttons and the slider by their layout names and reads the outcome back from the
// label texts, the audio, the pacing and the static career values. The rows of each ring table
// form one walk: a tap starts from the value the row before it left, so reordering or dropping a
// row changes what the later ones must expect. Some tests set values directly and call the
// screen's own methods, to check labels and slider without a tap. Quitting and starting a career
// end in counting handlers, and the last test compares only rectangles.
class Settings : public test::UiFixture {};

TEST_F(Settings, FrameRateRingGoesRoundWithItsStepAndLabel) {
    struct Step {
        const char* arrow;
        int rate;
        const char* label;
        float frameTime;
    };
    // Setting n means 128 >> n steps a second: 0 is 128, 1 is 64 and 2 is 32. From the starting 1,
    // three taps right give 2, 0, 1 and three taps left give 0, 2, 1, so both directions cross the
    // wrap.
    const Step steps[] = {
        {"framerateRight", 2, "32", 1.0f / 32},  {"framerateRight", 0, "128", 1.0f / 128},
        {"framerateRight", 1, "64", 1.0f / 64},  {"framerateLeft", 0, "128", 1.0f / 128},
        {"framerateLeft", 2, "32", 1.0f / 32},   {"framerateLeft", 1, "64", 1.0f / 64},
    };
    ShowScreen("settings");
    ASSERT_EQ(CareerState::rateSetting, 1);
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.arrow) + " to " + std::to_string(step.rate));
        // Cleared before each tap; otherwise the flag raised by the first tap would satisfy the
        // check for the later ones.
        screens.shouldExitMM = false;
        ASSERT_TRUE(driver.Tap(step.arrow));
        EXPECT_EQ(CareerState::rateSetting, step.rate);
        EXPECT_EQ(driver.Text("framerateText"), step.label);
        // An exact comparison works here because 1/32, 1/64 and 1/128 are powers of two, which a
        // float holds without rounding.
        EXPECT_EQ(CareerState::frameTime, step.frameTime);
        // The target rate stays at 256 for each setting; only the fixed step follows the ring.
        EXPECT_EQ(pacing.targetFrameRate, 256);
        EXPECT_EQ(pacing.fixedStep, step.frameTime);
        EXPECT_TRUE(screens.shouldExitMM);
    }
}

TEST_F(Settings, FirstStartAppliesTheFrameSettingsWithoutARestart) {
    CareerState::rateSetting = 0;
    // With false the method still derives the frame time and the label from rateSetting, but
    // leaves the exit flag down, unlike a tap on the ring.
    settings.FrameLangugage(false);
    EXPECT_EQ(CareerState::frameTime, 1.0f / 128);
    EXPECT_EQ(driver.Text("framerateText"), "128");
    EXPECT_FALSE(screens.shouldExitMM);
}

TEST_F(Settings, LanguageRingWrapsAndNamesEachLanguageInItself) {
    struct Step {
        const char* arrow;
        Language language;
        const char* label;
    };
    // The ring's order is English, Russian, German. The first tap left wraps from English to
    // German, and the last tap right wraps from German back to English.
    const Step steps[] = {
        {"languageLeft", Language::German, "Deutsch"},
        {"languageLeft", Language::Russian, "Русский"},
        {"languageLeft", Language::English, "English"},
        {"languageRight", Language::Russian, "Русский"},
        {"languageRight", Language::German, "Deutsch"},
        {"languageRight", Language::English, "English"},
    };
    ShowScreen("settings");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        ASSERT_TRUE(driver.Tap(step.arrow));
        EXPECT_EQ(language, step.language);
        EXPECT_EQ(driver.Text("languageText"), step.label);
    }
}

TEST_F(Settings, ResultsRingShowsItsLabelInTheCurrentLanguage) {
    struct Case {
        Language language;
        const char* arrow;
        int skipResults;
        const char* label;
    };
    // The value goes 0, 2, 1 leftwards from a starting 1, then 2, 0, 1 twice rightwards. Value 0
    // reads "Everything" in English and "Alle" in German, so a label is checked against both the
    // value and the language.
    const Case cases[] = {
        {Language::English, "resultsLeft", 0, "Everything"},
        {Language::Russian, "resultsLeft", 2, "Только мои"},
        {Language::German, "resultsLeft", 1, "Nur Majors"},
        {Language::Russian, "resultsRight", 2, "Только мои"},
        {Language::English, "resultsRight", 0, "Everything"},
        {Language::German, "resultsRight", 1, "Nur Majors"},
        {Language::Russian, "resultsRight", 2, "Только мои"},
        {Language::German, "resultsRight", 0, "Alle"},
        {Language::Russian, "resultsRight", 1, "Только Мейджеры"},
    };
    ShowScreen("settings");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The language changes with no refresh before the tap, so the tap itself has to look the
        // label up in the new language.
        language = c.language;
        ASSERT_TRUE(driver.Tap(c.arrow));
        EXPECT_EQ(CareerState::skipResults, c.skipResults);
        EXPECT_EQ(driver.Text("resultsText"), c.label);
    }
}

// On a career's first day the difficulty ring turns the career's difficulty, its label in the
// current language; from the second day on a turn changes nothing and says why.
TEST_F(Settings, DifficultyRingTurnsOnlyOnTheCareersFirstDay) {
    struct Case {
        Language language;
        const char* arrow;
        Difficulty level;
        const char* label;
    };
    // Right from Normal gives Hard, Elite, Normal; left gives Elite, Hard, Normal. The extra last
    // row leaves the ring on Hard with its German label, which the second-day checks below rely
    // on.
    const Case cases[] = {
        {Language::English, "difficultyRight", Difficulty::Hard, "Hard"},
        {Language::Russian, "difficultyRight", Difficulty::Elite, "Элитная"},
        {Language::German, "difficultyRight", Difficulty::Normal, "Normal"},
        {Language::German, "difficultyLeft", Difficulty::Elite, "Elite"},
        {Language::Russian, "difficultyLeft", Difficulty::Hard, "Сложная"},
        {Language::English, "difficultyLeft", Difficulty::Normal, "Normal"},
        {Language::German, "difficultyRight", Difficulty::Hard, "Schwer"},
    };
    ShowScreen("settings");
    settings.Refresh();
    EXPECT_EQ(driver.Text("difficultyText"), "Normal");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        language = c.language;
        ASSERT_TRUE(driver.Tap(c.arrow));
        EXPECT_EQ(DifficultyRules::Current(), c.level);
        EXPECT_EQ(driver.Text("difficultyText"), c.label);
    }

    CareerState::day = 2;
    for (const char* arrow : {"difficultyLeft", "difficultyRight"}) {
        SCOPED_TRACE(arrow);
        TapAndSettle(arrow);
        EXPECT_EQ(DifficultyRules::Current(), Difficulty::Hard);
        EXPECT_EQ(driver.Text("difficultyText"), "Schwer");
        EXPECT_TRUE(MessageOpen());
        EXPECT_EQ(driver.Text("popupText"), "The difficulty is chosen when a career starts");
        // Closed so that the second arrow has to open a message of its own; one left open would
        // satisfy MessageOpen for it.
        CloseMessage();
    }
}

TEST_F(Settings, VolumeSliderSetsTheAudioOnlyWhenAFingerCanReachIt) {
    ShowScreen("menu");
    // The slider belongs to the settings screen, so with the menu shown SetSlider reports false
    // and the volume keeps its 1.
    EXPECT_FALSE(driver.SetSlider("volumeSlider", 0.5f));
    EXPECT_EQ(audio.Volume(), 1);

    ShowScreen("settings");
    EXPECT_TRUE(driver.SetSlider("volumeSlider", 0.5f));
    EXPECT_EQ(audio.Volume(), 0.5f);
    EXPECT_EQ(tree.Get(layout["volumeSlider"])->value, 0.5f);
}

TEST_F(Settings, RestoredVolumeMovesTheSlider) {
    // No finger moves the slider here: SoundSetting has to write both the audio and the slider's
    // value, or the two would disagree.
    settings.SoundSetting(0.25f);
    EXPECT_EQ(audio.Volume(), 0.25f);
    EXPECT_EQ(tree.Get(layout["volumeSlider"])->value, 0.25f);
}

TEST_F(Settings, RefreshWritesEveryLabelFromTheCurrentValues) {
    language = Language::German;
    CareerState::rateSetting = 2;
    CareerState::skipResults = 0;
    DifficultyRules::Set(Difficulty::Elite);
    audio.SetVolume(0.75f);
    // The values above were set past the rings and the slider, so the labels must come from this
    // call. The slider takes its position from the audio's volume.
    settings.Refresh();
    EXPECT_EQ(driver.Text("languageText"), "Deutsch");
    EXPECT_EQ(driver.Text("framerateText"), "32");
    EXPECT_EQ(driver.Text("resultsText"), "Alle");
    EXPECT_EQ(driver.Text("difficultyText"), "Elite");
    EXPECT_EQ(tree.Get(layout["volumeSlider"])->value, 0.75f);
}

TEST_F(Settings, SaveAndQuitGoesAtOnceAndANewCareerOnlyAfterAYes) {
    int quits = 0;
    int newCareers = 0;
    // Each handler counts its calls and returns true, because the raised count is above 0. The
    // exact counts below also catch an action that runs twice.
    router.Register("ExitGame", [&](std::string_view) { return ++quits > 0; });
    router.Register("NewGame", [&](std::string_view) { return ++newCareers > 0; });
    ShowScreen("settings");
    TapAndSettle("exitButton");
    EXPECT_EQ(quits, 1);

    TapAndSettle("newCareerButton");
    EXPECT_TRUE(QuestionOpen()) << "a new career erases this one: the button asks first";
    EXPECT_EQ(newCareers, 0);
    Answer(false);
    EXPECT_EQ(newCareers, 0);
    EXPECT_EQ(screens.currentMenu, "settings");

    // A no must leave the button usable: this tap has to open a fresh question, and only its yes
    // moves the count from 0 to 1.
    TapAndSettle("newCareerButton");
    Answer(true);
    EXPECT_EQ(newCareers, 1);
    EXPECT_EQ(screens.currentMenu, "settings");
}

}  // namespace
}  // namespace quillor

namespace quillor {
namespace {

// The list, the career's caption, buttons and warning stand one under another inside the
// shortest canvas (16:9, 1080 units tall), under the title's info button; every row's texts
// stay inside their row.
TEST_F(Settings, EveryRowAndTheCareerFitTheShortestCanvasOneUnderAnother) {
    ShowScreen("settings");
    // The rectangle holds a centre and a full size, with y growing upwards. For example, a row
    // centred at 100 and 60 tall has its top at 130 and its bottom at 70.
    const auto top = [&](const char* name) {
        const LayoutRect r = tree.WorldRect(layout[name]);
        return r.centre.y + r.size.y / 2;
    };
    const auto bottom = [&](const char* name) {
        const LayoutRect r = tree.WorldRect(layout[name]);
        return r.centre.y - r.size.y / 2;
    };
    const char* column[] = {"settingsInfo",   "languageRow", "framerateRow",    "motionRow",
                            "volumeRow",      "resultsRow",  "paceMatchesRow",  "paceVetoRow",
                            "difficultyRow",  "careerCaption", "exitButton",    "newCareerWarning"};
    // Starts at 1 because the first entry has nothing above it. Equal edges pass, so neighbours
    // may touch but not overlap.
    for (std::size_t i = 1; i < std::size(column); ++i) {
        EXPECT_LE(top(column[i]), bottom(column[i - 1])) << column[i] << " reaches over " << column[i - 1];
    }
    // The canvas has y = 0 in its middle, so a height of 1080 ends at -540. The warning is the
    // lowest entry, so this one check also bounds the rows above it.
    EXPECT_GE(bottom("newCareerWarning"), -LayoutTree::kCanvasHeight / 2);
    struct InRow {
        const char* text;
        const char* row;
    };
    for (const InRow& in : {InRow{"framerateText", "framerateRow"}, InRow{"framerateUnit", "framerateRow"},
                            InRow{"paceVetoText", "paceVetoRow"}, InRow{"motionCaption", "motionRow"}}) {
        EXPECT_LE(top(in.text), top(in.row)) << in.text;
        EXPECT_GE(bottom(in.text), bottom(in.row)) << in.text;
    }
}

}  // namespace
}  // namespace quillor
