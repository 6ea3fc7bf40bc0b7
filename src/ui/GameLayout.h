#pragma once
// The one place that builds the game's screens as layout objects. Every object the game logic
// reaches by name is created here, named as the game's rules name it (`popupText`, `mainDate`,
// the screen panels `mainUI`, `settingsUI`, ...). Later screens add their objects here too.
//
// Coordinates: 1920 x 1080 canvas, origin at the centre, y up. Screen panels cover the canvas;
// pop-ups are open at scale 1 and closed at scale 0.

#include <string>
#include <string_view>
#include <vector>

#include "platform/LayoutTree.h"
#include "ui/Theme.h"

namespace quillor {

class GameLayout {
public:
    // A label whose text comes from the translation table, refreshed whenever it is shown.
    struct TranslatedLabel {
        LayoutHandle label;
        std::string key;
    };

    // With a theme, objects built with a frame picture (a button, a pop-up, a row) take the
    // colour the theme gives it; without one they stay white.
    explicit GameLayout(LayoutTree& tree, const Theme* theme = nullptr);
    const Theme* GetTheme() const { return theme_; }

    LayoutTree& Tree() { return tree_; }

    // The named objects. Throws std::out_of_range for a name the layout does not have, which is
    // a programming error, never a player's.
    LayoutHandle operator[](std::string_view name) const;
    bool Has(std::string_view name) const;

    // Labels bound to texts of the translation table, by the table's keys.
    const std::vector<TranslatedLabel>& TranslatedLabels() const { return translated_; }

    // Building objects, named and found through operator[] like the layout's own. Screens whose
    // objects depend on the game's data (rows, cards) build them under their panel with these.
    LayoutHandle Panel(LayoutHandle parent, std::string name, float x, float y, float w, float h);
    LayoutHandle Label(LayoutHandle parent, std::string name, float x, float y, float w, float h,
                       float fontSize, std::string translationKey = {});
    LayoutHandle Image(LayoutHandle parent, std::string name, float x, float y, float w, float h,
                       std::string picture = {});
    LayoutHandle Button(LayoutHandle parent, std::string name, float x, float y, float w, float h,
                        std::string action, std::string captionKey = {});
    LayoutHandle Slider(LayoutHandle parent, std::string name, float x, float y, float w, float h);
    // The theme, by role (white and size 32 without a theme). Paint colours an object with a
    // palette role; Style gives a label a type size, a colour and its alignment in its box.
    Color Role(std::string_view colourRole) const;
    float TypeSize(std::string_view typeRole) const;
    void Paint(LayoutHandle object, std::string_view colourRole);
    void Style(LayoutHandle label, std::string_view typeRole, std::string_view colourRole = "text",
               HAlign align = HAlign::Center);

    // Holding on to the parent's edges (see Anchoring); Stretch fills the parent whole.
    void Anchor(LayoutHandle object, const Anchoring& anchoring);
    void Stretch(LayoutHandle object);
    // An object that keeps its distance to a corner of the screen's safe area: x from the left
    // edge (positive) or the right one (negative), y from the bottom (positive) or the top
    // (negative), as the object's centre stands on the 1920 x 1080 canvas.
    void Pin(LayoutHandle object);

    // A text-entry field that sends `action` with its text when the editing ends.
    LayoutHandle Input(LayoutHandle parent, std::string name, float x, float y, float w, float h,
                       float fontSize, std::string action, int maxLength, bool digitsOnly);

private:
    LayoutHandle Remember(LayoutHandle object);

    void BuildMenuFrame(LayoutHandle canvas);
    void BuildScreens(LayoutHandle canvas);
    void BuildMainMenu(LayoutHandle mainUI);
    void BuildNews(LayoutHandle page);
    void BuildVeto(LayoutHandle pickbansUI);
    void BuildVetoCard(LayoutHandle pickbansUI, int team, float x);
    void BuildVetoBoard(LayoutHandle pickbansUI);
    void BuildMatch(LayoutHandle matchUI);
    void BuildMatchSlot(LayoutHandle matchUI, float x, float y);
    void BuildSettings(LayoutHandle settingsUI);
    void BuildTeamChoice(LayoutHandle teamChoiceUI);
    void BuildStatTeamsTabs(LayoutHandle statteamsUI);
    void BuildWelcome(LayoutHandle canvas);
    void BuildTutorial(LayoutHandle canvas);
    void BuildPopUps(LayoutHandle canvas);

    // The theme's colour for a frame picture, onto the object.
    void Tint(LayoutHandle object);

    LayoutTree& tree_;
    const Theme* theme_;
    std::vector<std::pair<std::string, LayoutHandle>> named_;
    std::vector<TranslatedLabel> translated_;
};

}  // namespace quillor
