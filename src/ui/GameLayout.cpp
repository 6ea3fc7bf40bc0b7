#include "ui/GameLayout.h"

#include <stdexcept>
#include <utility>

namespace quillor {

namespace {

constexpr float kWidth = LayoutTree::kCanvasWidth;
constexpr float kHeight = LayoutTree::kCanvasHeight;

// The screens reached from the menu frame's buttons, with their captions.
struct MenuButton {
    const char* screen;
    const char* captionKey;
};
constexpr MenuButton kMenuButtons[] = {
    {"menu", "menu.mainMenu"},     {"team", "menu.team"},         {"transfers", "menu.transfers"},
    {"training", "menu.training"}, {"academy", "menu.academy"},   {"merch", "menu.merch"},
    {"league", "menu.league"},     {"sponsoroffer", "menu.sponsor"}, {"event", "menu.events"},
    {"stats", "menu.stats"},       {"settings", "menu.settings"},
};

}  // namespace

GameLayout::GameLayout(LayoutTree& tree) : tree_(tree) {
    LayoutHandle canvas = Panel(tree_.Root(), "canvas", 0, 0, kWidth, kHeight);
    Image(canvas, "menuBackground", 0, 0, kWidth + 1800, kHeight, "menu_background");
    BuildScreens(canvas);
    BuildMenuFrame(canvas);
    BuildWelcome(canvas);
    BuildTutorial(canvas);
    BuildPopUps(canvas);
}

const std::vector<std::string>& GameLayout::ScreenPanels() {
    static const std::vector<std::string> panels = {
        "welcomeUI",      "matchUI",       "pickbansUI",       "mainUI",
        "academyUI",      "trainingUI",    "transfersUI",      "statsUI",
        "teamUI",         "eventUI",       "leagueUI",         "merchUI",
        "transfersSettingsUI", "transfersListUI", "eventPreviewUI", "resultsUI",
        "sponsorUI",      "sponsorOfferUI", "statteamsUI",     "teamChoiceUI",
        "settingsUI",
    };
    return panels;
}

LayoutHandle GameLayout::operator[](std::string_view name) const {
    for (const auto& [n, handle] : named_) {
        if (n == name) return handle;
    }
    throw std::out_of_range("the layout has no object named " + std::string(name));
}

bool GameLayout::Has(std::string_view name) const {
    for (const auto& entry : named_) {
        if (entry.first == name) return true;
    }
    return false;
}

// Screens: every panel of the switch list covers the canvas. Each starts hidden; the screen
// switch shows the ones a screen needs.
void GameLayout::BuildScreens(LayoutHandle canvas) {
    for (const std::string& name : ScreenPanels()) {
        if (name == "welcomeUI") continue;  // built with the welcome sequence, on top
        LayoutHandle panel = Panel(canvas, name, 0, 0, kWidth, kHeight);
        tree_.SetActive(panel, false);
    }
    BuildMainMenu((*this)["mainUI"]);
    BuildSettings((*this)["settingsUI"]);
    BuildTeamChoice((*this)["teamChoiceUI"]);
    BuildStatTeamsTabs((*this)["statteamsUI"]);
}

// The menu frame: a bar of buttons to every screen, shown by every screen but the match and
// the veto.
void GameLayout::BuildMenuFrame(LayoutHandle canvas) {
    LayoutHandle frame = Panel(canvas, "menuUI", 0, 0, kWidth, kHeight);
    float y = 440;
    for (const MenuButton& button : kMenuButtons) {
        Button(frame, std::string("menu_") + button.screen, -840, y, 220, 70,
               std::string("SwitchMenu:") + button.screen, button.captionKey);
        y -= 80;
    }
    Button(frame, "exitButton", -840, y - 20, 220, 70, "ExitGame", "menu.saveAndQuit");
}

// The main menu: a strip of two pages that the page turn slides by 1920 units, with two page
// markers, the dashboard labels and the next-day button.
void GameLayout::BuildMainMenu(LayoutHandle mainUI) {
    LayoutHandle strip = Panel(mainUI, "mmTransform", 960, 0, 2 * kWidth, kHeight);
    LayoutHandle page1 = Panel(strip, "mmPage1", -960, 0, kWidth, kHeight);
    Panel(strip, "mmPage2", 960, 0, kWidth, kHeight);
    // The marker of the page shown is twice the other's size; a page turn swaps the sizes.
    Image(mainUI, "mmB1", -20, -500, 32, 32, "page_marker");
    Image(mainUI, "mmB2", 20, -500, 16, 16, "page_marker");
    Button(mainUI, "pageButton", 860, -500, 120, 70, "MainMenuSwitchPage");
    Button(mainUI, "nextDayButton", 760, -420, 300, 100, "NextDay", "menu.nextDay");

    Label(page1, "mainDate", 600, 440, 400, 60, 36);
    Label(page1, "mainNextMatch", 0, 300, 900, 80, 38);
    Label(page1, "mainValue", 0, 160, 600, 60, 36);
    Label(page1, "main1st", -120, 40, 100, 60, 36);
    Label(page1, "main2nd", 0, 40, 100, 60, 36);
    Label(page1, "main3rd", 120, 40, 100, 60, 36);
    const char* roleIcons[] = {"role_sniper", "role_entry", "role_igl", "role_lurk", "role_support"};
    float x = -240;
    for (const char* icon : roleIcons) {
        Image(page1, "mainRoles", x, -100, 90, 90, icon);
        x += 120;
    }
    Label(page1, "mainStat", -200, -260, 300, 60, 32);
    Label(page1, "mainNick", 0, -260, 300, 60, 32);
    Label(page1, "mainStatValue", 200, -260, 200, 60, 32);
}

// Settings: three rings cycled with arrows, and the volume slider.
void GameLayout::BuildSettings(LayoutHandle settingsUI) {
    Label(settingsUI, "settingsTitle", 0, 440, 800, 80, 52, "settings.title");
    struct Ring {
        const char* name;
        const char* captionKey;
        const char* value;
        const char* left;
        const char* right;
        float y;
    };
    const Ring rings[] = {
        {"language", "settings.language", "languageText", "LanguageSettingLeft",
         "LanguageSettingRight", 240},
        {"framerate", "settings.frameRate", "framerateText", "FrameSettingLeft",
         "FrameSettingRight", 80},
        {"results", "settings.results", "resultsText", "ResultsSettingLeft",
         "ResultsSettingRight", -80},
    };
    for (const Ring& ring : rings) {
        Label(settingsUI, std::string(ring.name) + "Caption", -400, ring.y, 400, 70, 40,
              ring.captionKey);
        Button(settingsUI, std::string(ring.name) + "Left", 80, ring.y, 80, 80, ring.left);
        Label(settingsUI, ring.value, 300, ring.y, 320, 70, 40);
        Button(settingsUI, std::string(ring.name) + "Right", 520, ring.y, 80, 80, ring.right);
    }
    Label(settingsUI, "volumeCaption", -400, -240, 400, 70, 40, "settings.volume");
    LayoutHandle volume = Slider(settingsUI, "volumeSlider", 300, -240, 520, 40);
    tree_.Get(volume)->action = "SoundSetting";
    Button(settingsUI, "newCareerButton", 0, -420, 400, 90, "NewGame", "menu.newCareer");
}

// The team choice: three offer cards side by side, each with the club's name, ranking place,
// star player and average age and a button to take it, and the button to stay with the
// current club. The cards share their label names; look them up within a card.
void GameLayout::BuildTeamChoice(LayoutHandle teamChoiceUI) {
    Label(teamChoiceUI, "tcHeading", 0, 440, 1000, 80, 52, "teamChoice.title");
    for (int i = 0; i < 3; ++i) {
        const std::string index = std::to_string(i);
        LayoutHandle card = Image(teamChoiceUI, "tcCard" + index, -500 + 500.0f * i, 40, 440, 620,
                                  "popup");
        Label(card, "tcTitle", 0, 230, 400, 70, 44);
        Label(card, "tcPlacement", 0, 120, 400, 60, 32);
        Label(card, "tcStar", 0, 40, 400, 60, 32);
        Label(card, "tcAge", 0, -40, 400, 60, 32);
        Button(card, "tcOffer" + index, 0, -220, 300, 90, "TeamOffer:" + index, "teamChoice.take");
    }
    Button(teamChoiceUI, "staybutt", 0, -400, 500, 90, "StayWithTeam", "teamChoice.stay");
}

// The two tabs of the team statistics, world ranking and top players; either tab flips the
// selection. The selected tab is tinted, the ranking at first.
void GameLayout::BuildStatTeamsTabs(LayoutHandle statteamsUI) {
    LayoutHandle teams = Button(statteamsUI, "stTS", -200, 440, 360, 80, "SwitchStats",
                                "stats.worldRanking");
    tree_.Get(teams)->color = {253.0f / 255, 63.0f / 255, 90.0f / 255, 1};
    Button(statteamsUI, "stPS", 200, 440, 360, 80, "SwitchStats", "stats.topPlayers");
}

// The welcome screen, shown at start-up above everything but the pop-ups.
void GameLayout::BuildWelcome(LayoutHandle canvas) {
    LayoutHandle welcome = Panel(canvas, "welcomeUI", 0, 0, kWidth, kHeight);
    // The whole picture is the button: a tap anywhere leaves the welcome.
    LayoutHandle image = Button(welcome, "welcomeImage", 0, 0, kWidth, kHeight, "WelcomeContinue");
    tree_.Get(image)->picture = "welcome";
    Label(welcome, "welcomeText", 0, -380, 1200, 90, 48, "welcome.tapToContinue");
}

// The tutorial: a panel over the screens (but under the pop-ups) with one highlight overlay
// per step, each carrying its step's text, and the next button on top. Hidden until the
// tutorial starts; the overlays take the touches meant for the menu beneath.
void GameLayout::BuildTutorial(LayoutHandle canvas) {
    LayoutHandle tutorial = Panel(canvas, "tutorialUI", 0, 0, kWidth, kHeight);
    for (int step = 0; step < 12; ++step) {
        LayoutHandle mask = Image(tutorial, "tuMasks", 0, 0, kWidth, kHeight, "tutorial_mask");
        tree_.Get(mask)->color = {0, 0, 0, 0.6f};
        Label(mask, "tuText", 0, -300, 1400, 160, 36, "tutorial.step" + std::to_string(step));
        tree_.SetActive(mask, false);
    }
    Label(tutorial, "tuTitle", 0, 440, 800, 70, 44, "tutorial.title");
    Button(tutorial, "tutorialNext", 760, -460, 260, 90, "TutorialNext", "tutorial.next");
    tree_.SetActive(tutorial, false);
}

// Pop-ups: the message, the yes/no question, the academy form and the description panel. A
// pop-up is closed at scale 0 and open at scale 1; the open and close animations scale them.
void GameLayout::BuildPopUps(LayoutHandle canvas) {
    auto closed = [this](LayoutHandle panel) {
        LayoutObject* object = tree_.Get(panel);
        object->scale = {0, 0, 0};
    };

    LayoutHandle message = Image(canvas, "popupWindow", 0, 0, 1000, 520, "popup");
    closed(message);
    Label(message, "popupText", 0, 60, 900, 300, 40);
    Button(message, "popupClose", 0, -180, 260, 90, "HidePopUp", "common.ok");

    LayoutHandle ask = Image(canvas, "popupWindowAsk", 0, 0, 1000, 520, "popup");
    closed(ask);
    Label(ask, "popupAskText", 0, 60, 900, 300, 40);
    Button(ask, "popupAskYes", -200, -180, 260, 90, "AgreePopUpAsk:1", "common.yes");
    Button(ask, "popupAskNo", 200, -180, 260, 90, "DisagreePopUpAsk:1", "common.no");
    Button(ask, "popupAskClose", 440, 200, 70, 70, "HidePopUpAsk");

    LayoutHandle academy = Image(canvas, "popupWindowAc", 0, 0, 1000, 640, "popup");
    closed(academy);
    Label(academy, "acTitle", 0, 250, 900, 70, 44, "academy.newTalent");
    Button(academy, "popupAcClose", 440, 270, 70, 70, "HidePopUpAc");

    LayoutHandle description = Image(canvas, "descriptionPanel", 0, 0, 1200, 700, "popup");
    closed(description);
    Label(description, "descriptionText", 0, 0, 1100, 600, 34);
    Button(description, "descriptionClose", 560, 310, 70, 70, "PopDownDesc");
}

LayoutHandle GameLayout::Remember(LayoutHandle object) {
    named_.emplace_back(tree_.Get(object)->name, object);
    return object;
}

LayoutHandle GameLayout::Panel(LayoutHandle parent, std::string name, float x, float y, float w,
                               float h) {
    LayoutHandle panel = tree_.Create(parent, LayoutKind::Panel, std::move(name));
    LayoutObject* object = tree_.Get(panel);
    object->position = {x, y};
    object->size = {w, h};
    return Remember(panel);
}

LayoutHandle GameLayout::Label(LayoutHandle parent, std::string name, float x, float y, float w,
                               float h, float fontSize, std::string translationKey) {
    LayoutHandle label = tree_.Create(parent, LayoutKind::Text, std::move(name));
    LayoutObject* object = tree_.Get(label);
    object->position = {x, y};
    object->size = {w, h};
    object->fontSize = fontSize;
    if (!translationKey.empty()) translated_.push_back({label, std::move(translationKey)});
    return Remember(label);
}

LayoutHandle GameLayout::Image(LayoutHandle parent, std::string name, float x, float y, float w,
                               float h, std::string picture) {
    LayoutHandle image = tree_.Create(parent, LayoutKind::Image, std::move(name));
    LayoutObject* object = tree_.Get(image);
    object->position = {x, y};
    object->size = {w, h};
    object->picture = std::move(picture);
    return Remember(image);
}

LayoutHandle GameLayout::Button(LayoutHandle parent, std::string name, float x, float y, float w,
                                float h, std::string action, std::string captionKey) {
    LayoutHandle button = tree_.Create(parent, LayoutKind::Button, name);
    LayoutObject* object = tree_.Get(button);
    object->position = {x, y};
    object->size = {w, h};
    object->picture = "button";
    object->action = std::move(action);
    Remember(button);
    if (!captionKey.empty()) Label(button, name + "Caption", 0, 0, w, h, 32, std::move(captionKey));
    return button;
}

LayoutHandle GameLayout::Slider(LayoutHandle parent, std::string name, float x, float y, float w,
                                float h) {
    LayoutHandle slider = tree_.Create(parent, LayoutKind::Slider, std::move(name));
    LayoutObject* object = tree_.Get(slider);
    object->position = {x, y};
    object->size = {w, h};
    object->value = 1;
    return Remember(slider);
}

}  // namespace quillor
