#include "ui/GameLayout.h"

#include <cctype>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/EnumNames.h"
#include "core/Enums.h"

namespace quillor {

namespace {

constexpr float kWidth = LayoutTree::kCanvasWidth;
constexpr float kHeight = LayoutTree::kCanvasHeight;

// The screens reached from the menu frame's rail, in its order (the club's people, its
// market, its business, its competitions), with their captions and icons.
struct MenuButton {
    const char* screen;
    const char* captionKey;
    const char* icon;
};
constexpr MenuButton kMenuButtons[] = {
    {"menu", "menu.mainMenu", "hub_nav_home"},
    {"team", "menu.team", "hub_nav_team"},
    {"training", "menu.training", "hub_nav_training"},
    {"transfers", "menu.transfers", "hub_nav_transfers"},
    {"league", "menu.league", "hub_nav_league"},
    {"academy", "menu.academy", "hub_nav_academy"},
    {"merch", "menu.merch", "hub_nav_merch"},
    {"sponsoroffer", "menu.sponsor", "hub_nav_sponsor"},
    {"event", "menu.events", "hub_nav_events"},
    {"stats", "menu.stats", "hub_nav_stats"},
    {"settings", "menu.settings", "hub_nav_settings"},
};
constexpr int kTutorialSteps = 12;

// A map's name as shown ("Mirage") and as its pictures are keyed ("mirage").
std::string MapTitle(int map) { return std::string(EnumName(static_cast<Map>(map))); }
std::string MapKey(int map) {
    std::string key = MapTitle(map);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace

GameLayout::GameLayout(LayoutTree& tree, const Theme* theme) : tree_(tree), theme_(theme) {
    LayoutHandle canvas = Panel(tree_.Root(), "canvas", 0, 0, kWidth, kHeight);
    Stretch(canvas);
    // The background is wider than the screen and drifts by up to 900 either way; its frame
    // shows the screen's part.
    LayoutHandle backdrop = Panel(canvas, "menuBackdrop", 0, 0, kWidth, kHeight);
    Stretch(backdrop);
    tree_.Get(backdrop)->clipChildren = true;
    LayoutHandle background =
        Image(backdrop, "menuBackground", 0, 0, kWidth + 1800, kHeight, "menu_background");
    Anchoring drift;
    drift.x = AnchorX::Stretch;
    drift.y = AnchorY::Stretch;
    drift.marginLeft = drift.marginRight = -900;
    tree_.Get(background)->coverPicture = true;
    Anchor(background, drift);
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
        "settingsUI",     "careerEndUI",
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
        Stretch(panel);
        tree_.SetActive(panel, false);
    }
    // Screens with parts waiting off the canvas — the menu's second page, the veto's board
    // parked above it — show only what is on it.
    for (const char* clipped : {"mainUI", "pickbansUI", "eventUI"}) {
        tree_.Get((*this)[clipped])->clipChildren = true;
    }
    BuildMainMenu((*this)["mainUI"]);
    BuildSettings((*this)["settingsUI"]);
    BuildVeto((*this)["pickbansUI"]);
    BuildMatch((*this)["matchUI"]);
    BuildTeamChoice((*this)["teamChoiceUI"]);
    BuildStatTeamsTabs((*this)["statteamsUI"]);
}

// ---- Pieces shared by the hub's screens ----

namespace {

// The content area of a framed screen on the 16:9 canvas, right of the menu rail, and the
// places of its twelve columns (120 units with 16-unit gutters).
constexpr float kContentLeft = -680;
constexpr float kContentRight = 936;
constexpr float kContentX = (kContentLeft + kContentRight) / 2;
constexpr float kContentWidth = kContentRight - kContentLeft;
constexpr float kTitleY = 460;
constexpr float ColumnLeft(int column) { return kContentLeft + 136.0f * static_cast<float>(column); }
constexpr float ColumnRight(int column) { return ColumnLeft(column) + 120; }

// The rail of the menu frame: from the screen's left edge to x = -704 on the 16:9 canvas.
constexpr float kRailRight = -704;
constexpr float kRailWidth = kRailRight + kWidth / 2;
constexpr float kRailItemWidth = 240;
constexpr float kRailItemHeight = 88;
constexpr float kRailItemPitch = 94;
// The items' centre from the rail's, a little right of it, clear of the selection marker.
constexpr float kRailItemX = 4;
constexpr float kRailTopItemY = 470;
// How far the rail's ground reaches past the left edge of the safe area, under a phone's
// camera notch (the menu frame clips it at the screen's edge).
constexpr float kRailOverhang = 160;

float RailItemY(int index) { return kRailTopItemY - kRailItemPitch * static_cast<float>(index); }

// A rectangle by its edges on the 16:9 canvas.
struct Box {
    float left;
    float right;
    float bottom;
    float top;

    float X() const { return (left + right) / 2; }
    float Y() const { return (bottom + top) / 2; }
    float W() const { return right - left; }
    float H() const { return top - bottom; }
    Box Grown(float by) const { return {left - by, right + by, bottom - by, top + by}; }
};

// A picture that only decorates: touches pass through it to what lies beneath.
LayoutHandle Decoration(GameLayout& g, LayoutHandle parent, std::string name, float x, float y,
                        float w, float h, std::string picture, std::string_view colourRole) {
    LayoutHandle image = g.Image(parent, std::move(name), x, y, w, h, std::move(picture));
    g.Paint(image, colourRole);
    g.Tree().Get(image)->receivesTouches = false;
    return image;
}

LayoutHandle StyledLabel(GameLayout& g, LayoutHandle parent, std::string name, float x, float y,
                         float w, float h, std::string_view typeRole, std::string_view colourRole,
                         HAlign align, std::string key = {}) {
    LayoutHandle label = g.Label(parent, std::move(name), x, y, w, h, 32, std::move(key));
    g.Style(label, typeRole, colourRole, align);
    return label;
}

// A screen's title, centred over the content area.
LayoutHandle Title(GameLayout& g, LayoutHandle parent, std::string name, std::string key,
                   float width = 900) {
    LayoutHandle title = StyledLabel(g, parent, std::move(name), kContentX, kTitleY, width, 72,
                                     "title", "text", HAlign::Center, std::move(key));
    g.Tree().Get(title)->bold = true;
    return title;
}

// A card of the dashboard or a row of a list: its frame, which only shows (touches go through
// to what lies beneath). Its children are placed from its centre.
LayoutHandle Card(GameLayout& g, LayoutHandle parent, std::string name, const Box& box,
                  std::string_view picture = "card") {
    LayoutHandle card = g.Image(parent, std::move(name), box.X(), box.Y(), box.W(), box.H(),
                                std::string(picture));
    g.Tree().Get(card)->receivesTouches = false;
    return card;
}

// A card's heading on its top left: an icon and a caption, 24 units in from the edges.
void CardHeader(GameLayout& g, LayoutHandle card, const std::string& name, std::string icon,
                std::string key) {
    const Vec2 size = g.Tree().Get(card)->size;
    const float y = size.y / 2 - 44;
    Decoration(g, card, name + "Icon", -size.x / 2 + 44, y, 40, 40, std::move(icon), "primary");
    const float left = -size.x / 2 + 76;
    const float right = size.x / 2 - 24;
    StyledLabel(g, card, name, (left + right) / 2, y, right - left, 44, "caption", "muted",
                HAlign::Left, std::move(key));
}

// A button's colour and its own caption (GameLayout::Button names it name + "Caption"), styled
// and placed in the button; with an icon, the icon sits at the caption's left (or alone in the
// middle of a button without a caption). A primary button's caption is bold, in the colour
// meant for text on the primary colour.
void ButtonLook(GameLayout& g, LayoutHandle button, std::string_view colourRole,
                std::string_view typeRole, std::string icon = {}, float iconSize = 44) {
    LayoutTree& tree = g.Tree();
    LayoutObject* object = tree.Get(button);
    g.Paint(button, colourRole);
    const std::string name = object->name;
    const Vec2 size = object->size;
    const bool primary = colourRole == "primary";
    const std::string_view textRole = primary ? "primaryText" : "text";
    const LayoutHandle caption = tree.Find(button, name + "Caption");
    const bool withIcon = !icon.empty();
    if (withIcon) {
        const bool alone = caption.IsNull();
        const float iconX = alone ? 0 : -size.x / 2 + 28 + iconSize / 2;
        Decoration(g, button, name + "Icon", iconX, 0, iconSize, iconSize, std::move(icon), textRole);
        if (!alone) {
            LayoutObject* label = tree.Get(caption);
            const float left = iconX + iconSize / 2 + 12;
            const float right = size.x / 2 - 24;
            label->position = {(left + right) / 2, 0};
            label->size = {right - left, size.y};
        }
    }
    if (!caption.IsNull()) {
        if (!withIcon) tree.Get(caption)->size.x = size.x - 32;
        g.Style(caption, typeRole, textRole, HAlign::Center);
        tree.Get(caption)->bold = primary;
    }
}

// The rail item each screen panel lights, by the item's screen; the team choice and the
// career's end light none.
struct PanelOfItem {
    const char* panel;
    const char* screen;
};
constexpr PanelOfItem kRailSelection[] = {
    {"mainUI", "menu"},          {"teamUI", "team"},
    {"trainingUI", "training"},  {"transfersUI", "transfers"},
    {"transfersSettingsUI", "transfers"}, {"transfersListUI", "transfers"},
    {"leagueUI", "league"},      {"academyUI", "academy"},
    {"merchUI", "merch"},        {"sponsorUI", "sponsoroffer"},
    {"sponsorOfferUI", "sponsoroffer"}, {"eventUI", "event"},
    {"eventPreviewUI", "event"}, {"resultsUI", "event"},
    {"statsUI", "stats"},        {"statteamsUI", "stats"},
    {"settingsUI", "settings"},  {"teamChoiceUI", ""},
    {"careerEndUI", ""},
};

// How a highlight of the tutorial follows the screen's shape: like the content (centred), like
// the next-day button (the safe area's bottom right) or like the menu rail (the safe area's
// left edge, centred in height).
enum class Follow { Centre, BottomRight, Rail };

// Shades the whole screen but the hole, a part of the 16:9 canvas that follows the screen's
// shape as the part itself does, and rings the hole. The shades are four bands around it that
// reach past the screen's edges (the tutorial panel cuts them there).
void Spotlight(GameLayout& g, LayoutHandle mask, const Box& hole, Follow follow) {
    // Beyond the farthest edge of any screen shape from the centre, and past a near edge.
    constexpr float kFarX = 1300;
    constexpr float kFarY = 760;
    constexpr float kPast = 160;
    const bool corner = follow == Follow::BottomRight;
    const auto band = [&](const char* name, Anchoring anchoring, Vec2 at, Vec2 size) {
        LayoutHandle shade = Decoration(g, mask, name, at.x, at.y, size.x, size.y,
                                        "tutorial_mask", "shade");
        anchoring.safeArea = follow != Follow::Centre;
        if (anchoring.Active()) g.Anchor(shade, anchoring);
    };

    // Above and below the hole, across the whole width.
    Anchoring across;
    across.x = AnchorX::Stretch;
    across.marginLeft = across.marginRight = -kPast;
    Anchoring above = across;
    Anchoring below = across;
    Vec2 aboveAt{0, (hole.top + kFarY) / 2};
    Vec2 aboveSize{kWidth, kFarY - hole.top};
    Vec2 belowAt{0, (hole.bottom - kFarY) / 2};
    Vec2 belowSize{kWidth, hole.bottom + kFarY};
    if (corner) {
        above.y = AnchorY::Stretch;
        above.marginBottom = hole.top + kHeight / 2;
        above.marginTop = -kPast;
        below.y = AnchorY::Bottom;
        belowSize.y = hole.bottom + kHeight / 2 + kPast;
        below.offset.y = hole.bottom + kHeight / 2 - belowSize.y / 2;
    }
    band("tuShadeAbove", above, aboveAt, aboveSize);
    band("tuShadeBelow", below, belowAt, belowSize);

    // Left and right of it, as tall as the hole.
    Anchoring left;
    Anchoring right;
    Vec2 leftAt{(hole.left - kFarX) / 2, hole.Y()};
    Vec2 leftSize{hole.left + kFarX, hole.H()};
    Vec2 rightAt{(hole.right + kFarX) / 2, hole.Y()};
    Vec2 rightSize{kFarX - hole.right, hole.H()};
    if (corner) {
        left.y = right.y = AnchorY::Bottom;
        left.offset.y = right.offset.y = hole.Y() + kHeight / 2;
        left.x = AnchorX::Stretch;
        left.marginLeft = -kPast;
        left.marginRight = kWidth / 2 - hole.left;
        right.x = AnchorX::Right;
        rightSize.x = kWidth / 2 - hole.right + kPast;
        right.offset.x = hole.right - kWidth / 2 + rightSize.x / 2;
    } else if (follow == Follow::Rail) {
        left.x = AnchorX::Left;
        leftSize.x = hole.left + kWidth / 2 + kPast;
        left.offset.x = hole.left + kWidth / 2 - leftSize.x / 2;
        right.x = AnchorX::Stretch;
        right.marginLeft = hole.right + kWidth / 2;
        right.marginRight = -kPast;
    }
    band("tuShadeLeft", left, leftAt, leftSize);
    band("tuShadeRight", right, rightAt, rightSize);

    LayoutHandle ring = Decoration(g, mask, "tuRing", hole.X(), hole.Y(), hole.W(), hole.H(),
                                   "row_highlight", "primary");
    Anchoring ringAnchoring;
    ringAnchoring.safeArea = true;
    if (corner) {
        ringAnchoring.x = AnchorX::Right;
        ringAnchoring.offset.x = hole.X() - kWidth / 2;
        ringAnchoring.y = AnchorY::Bottom;
        ringAnchoring.offset.y = hole.Y() + kHeight / 2;
    } else if (follow == Follow::Rail) {
        ringAnchoring.x = AnchorX::Left;
        ringAnchoring.offset.x = hole.X() + kWidth / 2;
    }
    if (ringAnchoring.Active()) g.Anchor(ring, ringAnchoring);
}

}  // namespace

// The menu frame: a rail down the left edge of the screen with one item per screen, an icon
// and a caption each, the item of the screen shown lit. The rail's ground reaches the screen's
// edge (under a phone's notch too); its items keep to the safe area, centred in height.
void GameLayout::BuildMenuFrame(LayoutHandle canvas) {
    LayoutHandle frame = Panel(canvas, "menuUI", 0, 0, kWidth, kHeight);
    Stretch(frame);
    tree_.Get(frame)->clipChildren = true;

    const auto alongTheLeftEdge = [this](LayoutHandle object, float centreFromEdge, bool tall) {
        Anchoring edge;
        edge.safeArea = true;
        edge.x = AnchorX::Left;
        edge.offset.x = centreFromEdge;
        if (tall) edge.y = AnchorY::Stretch;
        Anchor(object, edge);
    };
    const float groundWidth = kRailWidth + kRailOverhang;
    LayoutHandle ground = Decoration(*this, frame, "menuRail", 0, 0, groundWidth, kHeight,
                                     "shade", "surface");
    alongTheLeftEdge(ground, kRailWidth - groundWidth / 2, true);
    LayoutHandle edgeLine = Decoration(*this, frame, "menuRailEdge", 0, 0, 2, kHeight, "shade",
                                       "line");
    alongTheLeftEdge(edgeLine, kRailWidth - 1, true);

    LayoutHandle items = Panel(frame, "menuItems", 0, 0, kRailWidth, kHeight);
    alongTheLeftEdge(items, kRailWidth / 2, false);
    struct Item {
        LayoutHandle button;
        LayoutHandle icon;
        LayoutHandle caption;
        std::string screen;
    };
    std::vector<Item> rail;
    int index = 0;
    for (const MenuButton& entry : kMenuButtons) {
        const std::string name = std::string("menu_") + entry.screen;
        LayoutHandle button = Button(items, name, kRailItemX, RailItemY(index++), kRailItemWidth,
                                     kRailItemHeight, std::string("SwitchMenu:") + entry.screen,
                                     entry.captionKey);
        ButtonLook(*this, button, "surface", "caption", entry.icon, 36);
        // Icon and caption closer to the edges than on other buttons: the longest captions
        // ("Einstellungen", "Главное меню") need the room.
        const LayoutHandle icon = tree_.Find(button, name + "Icon");
        tree_.Get(icon)->position.x = -kRailItemWidth / 2 + 32;
        LayoutObject* caption = tree_.Get(tree_.Find(button, name + "Caption"));
        const float left = -kRailItemWidth / 2 + 60;
        const float right = kRailItemWidth / 2 - 8;
        caption->position.x = (left + right) / 2;
        caption->size.x = right - left;
        caption->hAlign = HAlign::Left;
        rail.push_back({button, icon, caption->Self(), entry.screen});
    }
    LayoutHandle marker = Decoration(*this, items, "menuSelection", kRailItemX - kRailItemWidth / 2 - 5, 0,
                                     6, 56, "shade", "primary");
    tree_.SetActive(marker, false);

    // Lighting the item of the screen that opens: a listener on each screen panel.
    const Color rest = Role("surface");
    const Color lit = Role("selected");
    const Color iconRest = Role("muted");
    const Color iconLit = Role("primary");
    LayoutTree* tree = &tree_;
    const auto light = [tree, rail, marker, rest, lit, iconRest,
                        iconLit](const std::string& screen) {
        bool any = false;
        for (const Item& item : rail) {
            const bool on = item.screen == screen;
            tree->Get(item.button)->color = on ? lit : rest;
            tree->Get(item.icon)->color = on ? iconLit : iconRest;
            if (on) {
                tree->Get(marker)->position.y = tree->Get(item.button)->position.y;
                any = true;
            }
        }
        tree->SetActive(marker, any);
    };
    light("");
    for (const PanelOfItem& entry : kRailSelection) {
        const std::string screen = entry.screen;
        tree_.AddActiveListener((*this)[entry.panel], [light, screen](LayoutHandle, bool shown) {
            if (shown) light(screen);
        });
    }
}

// The main menu: a strip of two pages that the page turn slides by 1920 units — the dashboard
// and the news — with the page button (its icon and the two page markers in it) under them
// and the next-day button, the screen's primary action, in the bottom right corner.
void GameLayout::BuildMainMenu(LayoutHandle mainUI) {
    // The two pages turn inside a frame of the canvas's width, so that on a wide screen the
    // page waiting beside the shown one stays hidden.
    LayoutHandle pages = Panel(mainUI, "mmView", 0, 0, kWidth, kHeight);
    tree_.Get(pages)->clipChildren = true;
    LayoutHandle strip = Panel(pages, "mmTransform", 960, 0, 2 * kWidth, kHeight);
    LayoutHandle page1 = Panel(strip, "mmPage1", -960, 0, kWidth, kHeight);
    Panel(strip, "mmPage2", 960, 0, kWidth, kHeight);

    // The page button: the marker of the page shown is twice the other's size, and a page
    // turn swaps the sizes. A tap anywhere on it turns the page.
    LayoutHandle pager = Button(mainUI, "pageButton", kContentX, -444, 232, 88,
                                "MainMenuSwitchPage");
    ButtonLook(*this, pager, "raised", "label");
    Decoration(*this, pager, "pageButtonIcon", -64, 0, 44, 44, "hub_icon_pages", "muted");
    LayoutHandle first = Image(pager, "mmB1", 16, 0, 32, 32, "page_marker");
    LayoutHandle second = Image(pager, "mmB2", 64, 0, 16, 16, "page_marker");
    for (const LayoutHandle marker : {first, second}) tree_.Get(marker)->receivesTouches = false;

    LayoutHandle nextDay = Button(mainUI, "nextDayButton", 736, -444, 400, 120, "NextDay",
                                  "menu.nextDay");
    ButtonLook(*this, nextDay, "primary", "body", "hub_icon_next_day", 48);
    Pin(nextDay);

    Title(*this, page1, "mmTitle1", "dashboard.overview");

    // First row: the next match across nine columns, the date beside it.
    LayoutHandle next = Card(*this, page1, "mmNextCard", {ColumnLeft(0), ColumnRight(8), 200, 400});
    CardHeader(*this, next, "mmNextCaption", "hub_icon_versus", "dashboard.nextMatch");
    LayoutHandle nextMatch = StyledLabel(*this, next, "mainNextMatch", 0, -22, 1160, 100, "body",
                                         "text", HAlign::Left);
    tree_.Get(nextMatch)->fontSize = 38;
    tree_.Get(nextMatch)->bold = true;
    LayoutHandle date = Card(*this, page1, "mmDateCard", {ColumnLeft(9), ColumnRight(11), 200, 400});
    CardHeader(*this, date, "mmDateCaption", "hub_icon_calendar", "dashboard.date");
    tree_.Get(StyledLabel(*this, date, "mainDate", 0, -22, 344, 72, "header", "text",
                          HAlign::Left))->bold = true;

    // Second row: the team's value, its trophies and the roles its squad covers.
    LayoutHandle value = Card(*this, page1, "mmValueCard", {ColumnLeft(0), ColumnRight(2), -64, 176});
    CardHeader(*this, value, "mmValueCaption", "hub_icon_value", "dashboard.teamValue");
    tree_.Get(StyledLabel(*this, value, "mainValue", 0, -28, 344, 80, "header", "text",
                          HAlign::Left))->bold = true;

    LayoutHandle trophies =
        Card(*this, page1, "mmTrophiesCard", {ColumnLeft(3), ColumnRight(5), -64, 176});
    CardHeader(*this, trophies, "mmTrophiesCaption", "hub_icon_trophy", "dashboard.trophies");
    struct Medal {
        const char* label;
        const char* colour;
        const char* captionKey;
    };
    const Medal medals[] = {{"main1st", "gold", "dashboard.firstPlaces"},
                            {"main2nd", "silver", "dashboard.secondPlaces"},
                            {"main3rd", "bronze", "dashboard.thirdPlaces"}};
    float x = -124;
    for (const Medal& medal : medals) {
        const std::string name = medal.label;
        Decoration(*this, trophies, name + "Medal", x - 26, -6, 44, 44, "hub_icon_medal", medal.colour);
        tree_.Get(StyledLabel(*this, trophies, name, x + 26, -6, 56, 56, "number", "text",
                              HAlign::Left))->bold = true;
        StyledLabel(*this, trophies, name + "Caption", x, -74, 120, 40, "small", "muted",
                    HAlign::Center, medal.captionKey);
        x += 124;
    }

    LayoutHandle roles = Card(*this, page1, "mmRolesCard", {ColumnLeft(6), ColumnRight(11), -64, 176});
    CardHeader(*this, roles, "mmRolesCaption", "hub_nav_team", "dashboard.roles");
    struct RoleSlot {
        const char* icon;
        const char* nameKey;
    };
    const RoleSlot slots[] = {{"role_sniper", "role.sniper"},
                              {"role_entry", "role.entry"},
                              {"role_igl", "role.igl"},
                              {"role_lurk", "role.lurk"},
                              {"role_support", "role.support"}};
    x = -316;
    for (const RoleSlot& slot : slots) {
        // Tinted by the dashboard: white for a role the squad covers, red for one it lacks.
        LayoutHandle icon = Image(roles, "mainRoles", x, 4, 64, 64, slot.icon);
        tree_.Get(icon)->receivesTouches = false;
        LayoutHandle name = StyledLabel(*this, roles, "mainRoleName", x, -68, 152, 64, "small",
                                        "muted", HAlign::Center, slot.nameKey);
        tree_.Get(name)->wrap = true;
        x += 158;
    }

    // Third row: one statistic leader of the whole world.
    LayoutHandle leader =
        Card(*this, page1, "mmLeaderCard", {ColumnLeft(0), ColumnRight(11), -288, -88});
    CardHeader(*this, leader, "mmLeaderCaption", "hub_icon_star", "dashboard.worldLeader");
    const float half = kContentWidth / 2;
    tree_.Get(StyledLabel(*this, leader, "mainStat", -half + 24 + 110, -24, 220, 64, "header",
                          "primary", HAlign::Left))->bold = true;
    tree_.Get(StyledLabel(*this, leader, "mainNick", -half + 264 + 400, -24, 800, 64, "header",
                          "text", HAlign::Left))->bold = true;
    tree_.Get(StyledLabel(*this, leader, "mainStatValue", half - 24 - 160, -24, 320, 72, "title",
                          "gold", HAlign::Right))->bold = true;

    BuildNews((*this)["mmPage2"]);
}

// The news feed on the second page: four headlines, the newest at the bottom, each on a row
// that shows once it holds one; until the first, a line says that none has come yet.
void GameLayout::BuildNews(LayoutHandle page) {
    Title(*this, page, "mmTitle2", "dashboard.news");
    LayoutHandle empty = StyledLabel(*this, page, "mmNewsEmpty", kContentX, 200, 1200, 120, "body",
                                     "muted", HAlign::Center, "dashboard.noNews");
    tree_.Get(empty)->wrap = true;
    float y = 330;
    for (int i = 0; i < 4; ++i) {
        LayoutHandle row = Card(*this, page, "mmNewsRow", {kContentLeft, kContentRight, y - 60, y + 60},
                                "row");
        Paint(row, i % 2 == 0 ? "raised" : "rowAlt");
        Decoration(*this, row, "mmNewsIcon", -kContentWidth / 2 + 48, 0, 40, 40, "hub_icon_news",
                   "muted");
        LayoutHandle line = StyledLabel(*this, row, "evNews", 44, 0, kContentWidth - 136, 104,
                                        "body", "text", HAlign::Left);
        tree_.Get(line)->wrap = true;
        tree_.SetActive(row, false);
        y -= 136;
    }
}

// The veto screen, the whole screen without the menu frame: the head-to-head card of one
// player per team, mirrored so that the two values of each figure stand side by side in the
// middle; the buttons that change the players and bring the map board in; the board itself
// (parked above the screen, slid down over a shade); and the description panel.
void GameLayout::BuildVeto(LayoutHandle pickbansUI) {
    // Low enough for the board to cover it when it comes down.
    const LayoutHandle title =
        Label(pickbansUI, "pbTitle", 0, 448, 1000, 72, 52, "veto.headToHead");
    Style(title, "title");
    tree_.Get(title)->bold = true;
    BuildVetoCard(pickbansUI, 1, -416);
    BuildVetoCard(pickbansUI, 2, 416);
    const LayoutHandle toMaps =
        Button(pickbansUI, "pbToMaps", 0, -432, 440, 88, "PBPlayersToMaps", "veto.toMaps");
    Paint(toMaps, "primary");
    Style((*this)["pbToMapsCaption"], "body", "primaryText");
    tree_.Get((*this)["pbToMapsCaption"])->bold = true;

    // The info button in the top right corner, an icon in the title's line.
    const LayoutHandle info = Button(pickbansUI, "pbInfo", 888, 448, 88, 88, "PBMoreInfo");
    Paint(Image(info, "pbInfoIcon", 0, 0, 48, 48, "match_info"), "text");
    Pin(info);

    BuildVetoBoard(pickbansUI);

    // How the veto goes, with what the board's two marks mean.
    const LayoutHandle description = Image(pickbansUI, "pbDescription", 0, 0, 1080, 520, "popup");
    tree_.Get(description)->scale = {0, 0, 0};
    const LayoutHandle heading =
        Label(description, "pbDescriptionTitle", 0, 186, 760, 64, 44, "veto.title");
    Style(heading, "header");
    tree_.Get(heading)->bold = true;
    const LayoutHandle text =
        Label(description, "pbDescriptionText", 0, 48, 920, 176, 36, "veto.howItWorks");
    Style(text, "body");
    tree_.Get(text)->wrap = true;
    struct Mark {
        const char* icon;
        const char* captionKey;
        float x;
    };
    for (const Mark& mark :
         {Mark{"ban_marker", "veto.ban", -230}, Mark{"pick_marker", "veto.pick", 230}}) {
        Image(description, "pbDescriptionMark", mark.x - 120, -136, 72, 72, mark.icon);
        Style(Label(description, "pbDescriptionMarkText", mark.x + 36, -136, 220, 56, 32,
                    mark.captionKey),
              "body", "text", HAlign::Left);
    }
    const LayoutHandle close =
        Button(description, "pbDescriptionClose", 480, 204, 88, 88, "PBCoverInfo");
    Paint(Image(close, "pbDescriptionCloseIcon", 0, 0, 48, 48, "icon_close"), "text");
}

// One side of the head-to-head card; the labels and images end in the team's number. The first
// team's card is on the left, the second's on the right, each mirrored: the portrait and the
// captions at the outer edge, the values at the inner edge, next to the other player's.
void GameLayout::BuildVetoCard(LayoutHandle pickbansUI, int team, float x) {
    const std::string n = std::to_string(team);
    // +1 towards the card's outer edge, -1 towards the middle of the screen.
    const float out = team == 1 ? -1.0f : 1.0f;
    const auto at = [out](float fromCentre) { return out * fromCentre; };
    const HAlign outer = team == 1 ? HAlign::Left : HAlign::Right;
    const HAlign inner = team == 1 ? HAlign::Right : HAlign::Left;
    const auto style = [this](LayoutHandle label, std::string_view type, std::string_view colour,
                              HAlign align, bool bold) {
        Style(label, type, colour, align);
        tree_.Get(label)->bold = bold;
        return label;
    };

    const LayoutHandle card = Image(pickbansUI, "pbCard" + n, x, 18, 800, 780, "card");
    Image(card, "pbPortrait" + n, at(304), 278, 144, 144, "portrait");
    style(Label(card, "pbNickname" + n, at(-84), 308, 584, 64, 52), "title", "text", outer, true);
    style(Label(card, "pbTeamName" + n, at(-84), 254, 584, 44, 32), "label", "muted", outer, false);
    Image(card, "pbFlag" + n, at(181), 198, 54, 36);
    Paint(Image(card, "pbRole" + n, at(114), 198, 48, 48), "text");
    style(Label(card, "pbStrengthCaption" + n, at(-136), 198, 176, 40, 28, "veto.strength"),
          "caption", "muted", inner, false);
    style(Label(card, "pbStrength" + n, at(-280), 198, 88, 56, 44), "header", "text",
          HAlign::Center, true);
    Image(card, "pbUp" + n, at(-354), 198, 44, 44, "arrow_up");
    Image(card, "pbDown" + n, at(-354), 198, 44, 44, "arrow_down");

    struct Row {
        const char* name;
        const char* caption;  // statistic abbreviations are the same in every language
        const char* captionKey;
    };
    const Row rows[] = {
        {"pbRating", "Rating", nullptr}, {"pbKpr", "KPR", nullptr},
        {"pbDpr", "DPR", nullptr},       {"pbImpact", "Impact", nullptr},
        {"pbKast", "KAST", nullptr},     {"pbValue", nullptr, "veto.marketValue"},
        {"pbMvp", "MVP", nullptr},       {"pbEvp", "EVP", nullptr},
        {"pbTrophies", nullptr, "veto.trophies"},
    };
    float y = 124;
    bool alternate = false;
    for (const Row& row : rows) {
        Paint(Image(card, "pbRowBack", 0, y, 752, 44, "row"), alternate ? "rowAlt" : "raised");
        alternate = !alternate;
        const LayoutHandle caption = Label(card, std::string(row.name) + "Caption" + n, at(156),
                                           y, 400, 44, 32, row.captionKey ? row.captionKey : "");
        if (row.caption) tree_.Get(caption)->text = row.caption;
        style(caption, "label", "muted", outer, false);
        style(Label(card, row.name + n, at(-216), y, 280, 44, 36), "number", "text", inner, true);
        y -= 46;
    }
    Button(card, "pbNextPlayer" + n, 0, -326, 360, 88, "ChangePlayerTeam" + n, "veto.nextPlayer");
    Style((*this)["pbNextPlayer" + n + "Caption"], "label");
}

// The map board: seven tiles, four above and three below, each the map's radar and name, a
// banned map darkened under a cross and a picked one outlined under a tick. A line under the
// title says what the next tap does. The board's holder sits 400 units above the centre; the
// board parks above the screen at 810 and slides down to -405.75 (its centre then sits on the
// screen's), over a shade that hides the card. The return button travels with it along x by
// the same 1215.75 units, from off the left edge to the board's bottom left corner.
void GameLayout::BuildVetoBoard(LayoutHandle pickbansUI) {
    const LayoutHandle shade = Image(pickbansUI, "pbMapsShadow", 0, 0, kWidth, kHeight, "shade");
    Stretch(shade);
    Paint(shade, "shade");
    tree_.Get(shade)->color.a = 0;
    tree_.SetActive(shade, false);

    const LayoutHandle holder = Panel(pickbansUI, "pbBoard", 0, 400, 0, 0);
    // 960 tall: it covers the card's button when it is down and stays off a 4:3 screen (half
    // a height of 720) when it is parked.
    const LayoutHandle board = Image(holder, "pbMaps", 0, 810, 1680, 960, "popup");
    const LayoutHandle mapsTitle = Label(board, "pbMapsTitle", 0, 420, 800, 72, 48, "veto.title");
    Style(mapsTitle, "title");
    tree_.Get(mapsTitle)->bold = true;
    struct Next {
        const char* name;
        const char* captionKey;
        const char* colour;
    };
    for (const Next& next : {Next{"pbNextBan", "veto.ban", "negative"},
                             Next{"pbNextPick", "veto.pick", "positive"}}) {
        const LayoutHandle label = Label(board, next.name, 0, 360, 600, 48, 32, next.captionKey);
        Style(label, "body", next.colour);
        tree_.Get(label)->bold = true;
        tree_.SetActive(label, false);
    }
    for (int map = 0; map < kMapCount; ++map) {
        const float x = map < 4 ? -558.0f + 372.0f * static_cast<float>(map)
                                : -372.0f + 372.0f * static_cast<float>(map - 4);
        const float y = map < 4 ? 155.0f : -191.0f;
        const LayoutHandle button =
            Button(board, "pbMap", x, y, 340, 330, "ChooseMap:" + std::to_string(map));
        Image(button, "pbMapRadar", 0, 34, 232, 232, "map_" + MapKey(map) + "_radar");
        const LayoutHandle title = Label(button, "pbMapName", 0, -126, 300, 48, 36);
        tree_.Get(title)->text = MapTitle(map);
        Style(title, "body");
        tree_.Get(title)->bold = true;
        const LayoutHandle ban = Image(button, "pbBans", 0, 0, 340, 330, "card");
        Paint(ban, "shade");
        Image(ban, "pbBanMark", 0, 34, 128, 128, "ban_marker");
        tree_.SetActive(ban, false);
        const LayoutHandle pick = Image(button, "pbPicks", 0, 0, 340, 330, "row_highlight");
        Paint(pick, "positive");
        Image(pick, "pbPickMark", 0, 34, 128, 128, "pick_marker");
        tree_.SetActive(pick, false);
    }
    Button(pickbansUI, "pbButtonReturn", -1776, -416, 400, 88, "PBMapsToPlayers",
           "veto.toPlayers");
    Style((*this)["pbButtonReturnCaption"], "label");
}

// The match screen, laid out like a broadcast on the map's background: the scoreboard at the
// top (each team's plate with its side's colour and how many are alive, the rounds, the maps
// won, the map and the round), the two line-ups down the screen's edges, and between them the
// radar and the kill feed. The backgrounds and radars of all seven maps are built hidden; one
// of each is shown per map. The two marker templates stay hidden; markers are copies placed
// on the radar's anchors.
void GameLayout::BuildMatch(LayoutHandle matchUI) {
    for (int map = 0; map < kMapCount; ++map) {
        LayoutHandle background = Image(matchUI, "mapBackground", 0, 0, kWidth, kHeight,
                                        "map_" + MapKey(map) + "_background");
        Stretch(background);
        tree_.Get(background)->coverPicture = true;
        tree_.SetActive(background, false);
    }
    const auto bold = [this](LayoutHandle label) { tree_.Get(label)->bold = true; };

    // The score in the middle, held to the top edge.
    const LayoutHandle score = Image(matchUI, "matchScore", 0, 456, 480, 120, "card");
    Anchoring top;
    top.safeArea = true;
    top.y = AnchorY::Top;
    top.offset.y = 456 - kHeight / 2;
    Anchor(score, top);
    for (int team = 1; team <= 2; ++team) {
        const std::string n = std::to_string(team);
        const float side = team == 1 ? -1.0f : 1.0f;
        const LayoutHandle rounds = Label(score, "rounds" + n, side * 160, 12, 120, 80, 64);
        Style(rounds, "hero");
        bold(rounds);
        // One mark per map the team needs; the match screen shows as many as the format asks.
        for (int k = 0; k < 3; ++k) {
            const LayoutHandle pip =
                Image(score, "mapPip" + n, side * 160, -40, 14, 14, "page_marker");
            Paint(pip, "faint");
            tree_.SetActive(pip, false);
        }
    }
    Style(Label(score, "matchMapName", 0, 24, 200, 40, 28), "caption", "muted");
    Style(Label(score, "roundNumber", 0, -18, 200, 44, 32), "label");

    // The teams' plates in the top corners: the alive count at the outer end, the name
    // towards the score, and a stripe in the colour of the side the team plays.
    for (int team = 1; team <= 2; ++team) {
        const std::string n = std::to_string(team);
        const float out = team == 1 ? -1.0f : 1.0f;
        const LayoutHandle plate =
            Image(matchUI, "teamPlate" + n, out * 596, 456, 680, 104, "card");
        Pin(plate);
        Paint(Image(plate, "teamSide" + n, out * -328, 0, 8, 72, "bar"), "line");
        const LayoutHandle name = Label(plate, "teamname" + n, out * -68, 0, 496, 60, 44);
        Style(name, "header", "text", team == 1 ? HAlign::Right : HAlign::Left);
        Style(Label(plate, "alive" + n + "Caption", out * 262, 22, 128, 36, 28, "match.alive"),
              "caption", "muted");
        const LayoutHandle alive = Label(plate, "alive" + n, out * 262, -16, 128, 52, 40);
        Style(alive, "header");
        bold(alive);
    }

    // The line-ups down the left and right edges, team1's on the left. Like the radar and the
    // feed they keep their distance to the top, so that on a taller screen the scoreboard
    // stays with them and the extra height shows the map's ground below.
    for (int team = 1; team <= 2; ++team) {
        const float out = team == 1 ? -1.0f : 1.0f;
        const LayoutHandle column =
            Panel(matchUI, "team" + std::to_string(team) + "Column", out * 696, -56, 480, 856);
        Anchoring edge;
        edge.safeArea = true;
        edge.x = team == 1 ? AnchorX::Left : AnchorX::Right;
        edge.y = AnchorY::Top;
        edge.offset = {out * (696 - kWidth / 2), -56 - kHeight / 2};
        Anchor(column, edge);
        for (int slot = 0; slot < 5; ++slot) {
            BuildMatchSlot(column, 0, 348 - 174.0f * static_cast<float>(slot));
        }
    }

    // The radar of the map, drawn at 1.625 times its own size.
    const LayoutHandle radarFrame = Image(matchUI, "radarFrame", -216, 100, 448, 544, "card");
    Style(Label(radarFrame, "radarCaption", 0, 248, 408, 40, 28, "match.radar"), "caption",
          "muted");
    top.offset.y = 100 - kHeight / 2;
    Anchor(radarFrame, top);
    LayoutHandle radar = Panel(radarFrame, "radar", 0, -20, 0, 0);
    for (int map = 0; map < kMapCount; ++map) {
        LayoutHandle picture = Image(radar, "mapRadars", 0, 0, 256, 256,
                                     "map_" + MapKey(map) + "_radar");
        tree_.Get(picture)->scale = {1.625f, 1.625f, 1.625f};
        tree_.SetActive(picture, false);
    }

    // The kill feed: killer, weapon, victim. The boxes take a 6-character nickname at 32 units
    // and a 16-character one at the 12 the feed's size rule gives it.
    const LayoutHandle feed = Image(matchUI, "killFeed", 232, 100, 416, 544, "card");
    Anchor(feed, top);
    Style(Label(feed, "killFeedCaption", 0, 248, 376, 40, 28, "match.killFeed"), "caption",
          "muted");
    for (int line = 0; line < 9; ++line) {
        const LayoutHandle row =
            Image(feed, "kills", 0, 200 - 52.0f * static_cast<float>(line), 400, 46, "row");
        Paint(row, "raised");
        Style(Label(row, "player1s", -120, 0, 160, 46, 32), "label", "text", HAlign::Right);
        Paint(Image(row, "sprites", 0, 0, 64, 24), "text");
        Style(Label(row, "player2s", 120, 0, 160, 46, 32), "label", "text", HAlign::Left);
        tree_.SetActive(row, false);
    }

    LayoutHandle tt = Image(matchUI, "ttDown", 0, 0, 12, 12, "match_fallen");
    Paint(tt, "sideT");
    tree_.SetActive(tt, false);
    LayoutHandle ct = Image(matchUI, "ctDown", 0, 0, 12, 12, "match_fallen");
    Paint(ct, "sideCT");
    tree_.SetActive(ct, false);
}

// One player's row of a line-up: the portrait at the screen's edge, the nickname, then kills
// and deaths, money and the icon of the carried weapon. Rows of the right-hand line-up are
// mirrored.
void GameLayout::BuildMatchSlot(LayoutHandle matchUI, float x, float y) {
    // +1 towards the screen's edge the line-up stands at.
    const float out = tree_.Get(matchUI)->position.x < 0 ? -1.0f : 1.0f;
    const HAlign outer = out < 0 ? HAlign::Left : HAlign::Right;
    LayoutHandle slot = Image(matchUI, "playerSlot", x, y, 480, 160, "card");
    Image(slot, "players", out * 172, 0, 104, 104, "portrait");
    const LayoutHandle nickname = Label(slot, "nicknames", out * -60, 32, 328, 52, 36);
    Style(nickname, "body", "text", outer);
    tree_.Get(nickname)->bold = true;
    const LayoutHandle kd = Label(slot, "kd", out * 54, -30, 100, 48, 32);
    Style(kd, "label", "text", outer);
    tree_.Get(kd)->bold = true;
    Style(Label(slot, "balance", out * -62, -30, 124, 48, 32), "label", "muted", outer);
    Paint(Image(slot, "boughtDevice", out * -176, -30, 96, 36), "text");
}

// Settings: a list of rows — the four rings turned with arrows, the volume slider — and under
// it the career's two buttons, to save and quit and to start anew. The button beside the title
// opens the description panel, which tells what the settings do.
void GameLayout::BuildSettings(LayoutHandle settingsUI) {
    Title(*this, settingsUI, "settingsTitle", "settings.title", 800);
    constexpr Box kList{-472, 728, -110, 386};
    LayoutHandle info = Button(settingsUI, "settingsInfo", kList.right - 44, kTitleY, 88, 88,
                               "PopUpDesc:descriptionPanel");
    ButtonLook(*this, info, "raised", "label", "hub_icon_info", 44);

    constexpr float kRowHeight = 112;
    const float half = kList.W() / 2;
    // A row of the list: its frame, icon and caption; returns the frame.
    const auto row = [&](const std::string& name, float y, const char* icon, const char* key,
                         int index) {
        LayoutHandle frame = Card(*this, settingsUI, name + "Row",
                                  {kList.left, kList.right, y - kRowHeight / 2, y + kRowHeight / 2},
                                  "row");
        Paint(frame, index % 2 == 0 ? "raised" : "rowAlt");
        Decoration(*this, frame, name + "Icon", -half + 52, 0, 48, 48, icon, "muted");
        StyledLabel(*this, frame, name + "Caption", -half + 100 + 280, 0, 560, 72, "body", "text",
                    HAlign::Left, key);
        return frame;
    };
    struct Ring {
        const char* name;
        const char* icon;
        const char* captionKey;
        const char* value;
        const char* left;
        const char* right;
    };
    const Ring rings[] = {
        {"language", "hub_icon_language", "settings.language", "languageText",
         "LanguageSettingLeft", "LanguageSettingRight"},
        {"framerate", "hub_icon_framerate", "settings.frameRate", "framerateText",
         "FrameSettingLeft", "FrameSettingRight"},
        {"results", "hub_icon_results", "settings.results", "resultsText", "ResultsSettingLeft",
         "ResultsSettingRight"},
        {"difficulty", "hub_icon_medal", "settings.difficulty", "difficultyText",
         "DifficultySettingLeft", "DifficultySettingRight"},
    };
    // The value sits between its arrows at the row's right end.
    constexpr float kArrowRight = 540;
    constexpr float kValueX = 328;
    constexpr float kArrowLeft = 116;
    float y = kList.top - kRowHeight / 2;
    int index = 0;
    for (const Ring& ring : rings) {
        LayoutHandle frame = row(ring.name, y, ring.icon, ring.captionKey, index++);
        const std::string name = ring.name;
        ButtonLook(*this, Button(frame, name + "Left", kArrowLeft, 0, 88, 88, ring.left), "raisedHigh",
                   "label", "hub_icon_left", 40);
        ButtonLook(*this, Button(frame, name + "Right", kArrowRight, 0, 88, 88, ring.right),
                   "raisedHigh", "label", "hub_icon_right", 40);
        const bool withUnit = name == "framerate";
        tree_.Get(StyledLabel(*this, frame, ring.value, kValueX, withUnit ? 14 : 0, 316,
                              withUnit ? 56 : 72, "body", "text", HAlign::Center))->bold = true;
        if (withUnit) {
            StyledLabel(*this, frame, "framerateUnit", kValueX, -30, 316, 36, "small", "muted",
                        HAlign::Center, "settings.framesPerSecond");
        }
        y -= kRowHeight + 16;
    }
    LayoutHandle volumeRow = row("volume", y, "hub_icon_volume", "settings.volume", index);
    // The knob, as tall as the slider, reaches half its width past either end of the track.
    LayoutHandle volume = Slider(volumeRow, "volumeSlider", kValueX, 0, kArrowRight - kArrowLeft, 88);
    tree_.Get(volume)->action = "SoundSetting";

    // The career: saving and quitting, and a new career with the warning that it erases this one.
    constexpr float kBelow = kRowHeight + 16;  // the career section sits under the last row
    StyledLabel(*this, settingsUI, "careerCaption", kList.left + 300, -150 - kBelow, 600, 44, "caption",
                "muted", HAlign::Left, "settings.career");
    const float buttonWidth = (kList.W() - 16) / 2;
    LayoutHandle quit = Button(settingsUI, "exitButton", kList.left + buttonWidth / 2, -230 - kBelow,
                               buttonWidth, 100, "ExitGame", "menu.saveAndQuit");
    ButtonLook(*this, quit, "raised", "body", "hub_icon_quit", 44);
    LayoutHandle fresh = Button(settingsUI, "newCareerButton", kList.right - buttonWidth / 2, -230 - kBelow,
                                buttonWidth, 100, "AskNewCareer", "menu.newCareer");
    ButtonLook(*this, fresh, "raised", "body", "hub_icon_new_career", 44);
    Paint(tree_.Find(fresh, "newCareerButtonIcon"), "negative");
    LayoutHandle warning = StyledLabel(*this, settingsUI, "newCareerWarning",
                                       kList.right - buttonWidth / 2, -318 - kBelow, buttonWidth, 64,
                                       "small", "muted", HAlign::Center, "settings.newCareerWarning");
    tree_.Get(warning)->wrap = true;
}

// The team choice: three offer cards side by side, each with the club's crest and name, its
// ranking place, star player and average age and the button to take it, and the button to stay
// with the current club. The cards share their label names; look them up within a card.
void GameLayout::BuildTeamChoice(LayoutHandle teamChoiceUI) {
    Title(*this, teamChoiceUI, "tcHeading", "teamChoice.title", 1200);
    // A new career hears from three clubs; a manager whose reputation grew, from new ones.
    StyledLabel(*this, teamChoiceUI, "tcSubtitle", kContentX, 396, 1400, 48, "body", "muted",
                HAlign::Center, "teamChoice.subtitle");
    LayoutHandle promoted = StyledLabel(*this, teamChoiceUI, "tcPromoted", kContentX, 396, 1400, 48,
                                        "body", "muted", HAlign::Center, "teamChoice.promoted");
    tree_.SetActive(promoted, false);
    for (int i = 0; i < 3; ++i) {
        const std::string index = std::to_string(i);
        const Box box{ColumnLeft(4 * i), ColumnRight(4 * i + 3), -300, 340};
        LayoutHandle card = Card(*this, teamChoiceUI, "tcCard" + index, box);
        const float half = box.W() / 2;
        Decoration(*this, card, "tcCrest", 0, 228, 96, 96, "hub_crest", "primary");
        tree_.Get(StyledLabel(*this, card, "tcTitle", 0, 132, box.W() - 48, 64, "header", "text",
                              HAlign::Center))->bold = true;
        Decoration(*this, card, "tcRule", 0, 84, box.W() - 96, 2, "shade", "line");
        struct Fact {
            const char* label;
            const char* icon;
            float y;
        };
        const Fact facts[] = {{"tcPlacement", "hub_icon_rank", 24},
                              {"tcStar", "hub_icon_star", -44},
                              {"tcAge", "hub_icon_age", -112}};
        for (const Fact& fact : facts) {
            Decoration(*this, card, std::string(fact.label) + "Icon", -half + 56, fact.y, 36, 36,
                       fact.icon, "muted");
            StyledLabel(*this, card, fact.label, 36, fact.y, box.W() - 128, 56, "label", "text",
                        HAlign::Left);
        }
        LayoutHandle take = Button(card, "tcOffer" + index, 0, -244, box.W() - 96, 100,
                                   "TeamOffer:" + index, "teamChoice.take");
        ButtonLook(*this, take, "primary", "body");
    }
    LayoutHandle stay = Button(teamChoiceUI, "staybutt", kContentX, -420, 560, 100, "StayWithTeam",
                               "teamChoice.stay");
    ButtonLook(*this, stay, "raised", "body");
}

// The two tabs of the team statistics, world ranking and top players, side by side on a
// track where the screen's title stands; either tab flips the selection. The selected tab is
// tinted, the ranking at first; the tables mark it too, with the bar under it and its caption.
void GameLayout::BuildStatTeamsTabs(LayoutHandle statteamsUI) {
    constexpr float kCentreX = 128;
    constexpr float kY = 460;
    constexpr float kTabWidth = 400;
    constexpr float kTabHeight = 96;
    constexpr float kGap = 16;
    Image(statteamsUI, "stTabs", kCentreX, kY, 2 * kTabWidth + kGap + 16, kTabHeight + 16, "card");
    const float offset = (kTabWidth + kGap) / 2;
    struct Tab {
        const char* name;
        float x;
        const char* captionKey;
    };
    for (const Tab& tab : {Tab{"stTS", kCentreX - offset, "stats.worldRanking"},
                           Tab{"stPS", kCentreX + offset, "stats.topPlayers"}}) {
        LayoutHandle button = Button(statteamsUI, tab.name, tab.x, kY, kTabWidth, kTabHeight,
                                     "SwitchStats", tab.captionKey);
        LayoutObject* object = tree_.Get(button);
        object->picture = "comp_tab";
        object->color = {1, 1, 1, 1};
        LayoutHandle caption = (*this)[std::string(tab.name) + "Caption"];
        Style(caption, "body", "muted");
        tree_.Get(caption)->bold = true;
    }
    tree_.Get((*this)["stTS"])->color = {253.0f / 255, 63.0f / 255, 90.0f / 255, 1};
    LayoutHandle marker = Image(statteamsUI, "stTabMarker", kCentreX - offset, kY - kTabHeight / 2 + 10,
                                kTabWidth - 96, 6, "bar");
    Paint(marker, "accent");
    tree_.Get(marker)->receivesTouches = false;
}

// The welcome screen, shown at start-up above everything but the pop-ups: the title picture
// over the whole screen (the whole of it is the button: a tap anywhere leaves the welcome), the
// game's name under its mark and the blinking invitation to tap.
void GameLayout::BuildWelcome(LayoutHandle canvas) {
    LayoutHandle welcome = Panel(canvas, "welcomeUI", 0, 0, kWidth, kHeight);
    Stretch(welcome);
    LayoutHandle image = Button(welcome, "welcomeImage", 0, 0, kWidth, kHeight, "WelcomeContinue");
    Stretch(image);
    tree_.Get(image)->coverPicture = true;
    tree_.Get(image)->picture = "welcome";
    tree_.Get(image)->color = {1, 1, 1, 1};
    // The words stand under the picture's mark at a fixed distance from the screen's bottom:
    // on a wider or taller screen the picture grows to cover it, and its mark with it.
    const auto fromTheBottom = [this](LayoutHandle label) {
        Anchoring bottom;
        bottom.y = AnchorY::Bottom;
        bottom.offset.y = tree_.Get(label)->position.y + kHeight / 2;
        Anchor(label, bottom);
    };
    // The game's name is the same in every language.
    LayoutHandle name = StyledLabel(*this, welcome, "welcomeName", 0, -304, 1000, 96, "hero", "text",
                                    HAlign::Center);
    tree_.Get(name)->text = "QUILLOR";
    tree_.Get(name)->bold = true;
    fromTheBottom(name);
    fromTheBottom(StyledLabel(*this, welcome, "welcomeTagline", 0, -370, 1000, 48, "body", "muted",
                              HAlign::Center, "welcome.title"));
    // The blink fades this label from white to nothing and back.
    fromTheBottom(Label(welcome, "welcomeText", 0, -456, 1400, 72, TypeSize("header"),
                        "welcome.tapToContinue"));
}

// The tutorial: a panel over the screens (but under the pop-ups) with one overlay per step.
// An overlay shades the screen except the part its step talks about, rings that part and
// carries its step's text in the callout at the bottom; the title and the next button stand in
// the callout on top of every overlay. Hidden until the tutorial starts; the overlays take the
// touches meant for the menu beneath.
void GameLayout::BuildTutorial(LayoutHandle canvas) {
    LayoutHandle tutorial = Panel(canvas, "tutorialUI", 0, 0, kWidth, kHeight);
    Stretch(tutorial);
    // The shades reach past the screen's edges on every shape; the panel cuts them there.
    tree_.Get(tutorial)->clipChildren = true;

    struct Step {
        std::optional<Box> spot;
        Follow follow;
    };
    const Box dashboard{kContentLeft, kContentRight, -288, 400};
    const auto railItems = [](int first, int last) {
        const float x = -kWidth / 2 + kRailWidth / 2 + kRailItemX;
        return Box{x - kRailItemWidth / 2, x + kRailItemWidth / 2,
                   RailItemY(last) - kRailItemHeight / 2, RailItemY(first) + kRailItemHeight / 2};
    };
    const Step steps[kTutorialSteps] = {
        {dashboard, Follow::Centre},                                      // the main menu
        {Box{536, 936, -504, -384}, Follow::BottomRight},                 // next day
        {Box{kContentLeft, kContentRight, 200, 400}, Follow::Centre},     // date, next match
        {Box{ColumnLeft(6), ColumnRight(11), -64, 176}, Follow::Centre},  // squad roles
        {Box{ColumnLeft(0), ColumnRight(2), -64, 176}, Follow::Centre},   // team value
        {Box{ColumnLeft(3), ColumnRight(5), -64, 176}, Follow::Centre},   // trophies
        {Box{kContentLeft, kContentRight, -150, 400}, Follow::Centre},    // the news page
        {railItems(1, 1), Follow::Rail},                                  // team
        {railItems(2, 2), Follow::Rail},                                  // training
        {railItems(3, 4), Follow::Rail},                                  // transfers, league
        {railItems(5, 7), Follow::Rail},                                  // academy, merch, sponsor
        {railItems(8, 8), Follow::Rail},                                  // events
    };
    const Box callout{kContentLeft, 500, -510, -300};
    for (int step = 0; step < kTutorialSteps; ++step) {
        LayoutHandle mask = Image(tutorial, "tuMasks", 0, 0, kWidth, kHeight);
        Stretch(mask);
        const Step& s = steps[step];
        if (s.spot) {
            Spotlight(*this, mask, s.spot->Grown(s.follow == Follow::Rail ? 4 : 12), s.follow);
        } else {
            LayoutHandle shade = Decoration(*this, mask, "tuShade", 0, 0, kWidth, kHeight,
                                            "tutorial_mask", "shade");
            Stretch(shade);
        }
        LayoutHandle card = Card(*this, mask, "tuCard", callout, "popup");
        Paint(card, "raised");
        const float half = callout.W() / 2;
        LayoutHandle counter = StyledLabel(*this, card, "tuStep", half - 24 - 60,
                                           callout.H() / 2 - 40, 120, 40, "small", "muted",
                                           HAlign::Right);
        tree_.Get(counter)->text = std::to_string(step + 1) + " / " + std::to_string(kTutorialSteps);
        LayoutHandle text = StyledLabel(*this, card, "tuText", -half + 24 + 440, -26, 880, 132,
                                        "label", "text", HAlign::Left,
                                        "tutorial.step" + std::to_string(step));
        tree_.Get(text)->wrap = true;
        tree_.SetActive(mask, false);
    }
    const float top = callout.top - 40;
    tree_.Get(StyledLabel(*this, tutorial, "tuTitle", callout.left + 24 + 300, top, 600, 48,
                          "header", "primary", HAlign::Left, "tutorial.title"))->bold = true;
    LayoutHandle next = Button(tutorial, "tutorialNext", callout.right - 24 - 110,
                               callout.bottom + 24 + 50, 220, 100, "TutorialNext", "tutorial.next");
    ButtonLook(*this, next, "primary", "body");
    tree_.SetActive(tutorial, false);
}

// Pop-ups: the message, the yes/no question, the academy form and the description panel. A
// pop-up is closed at scale 0 and open at scale 1; the open and close animations scale them.
// The ones that can be dismissed without an answer carry a close icon in their top right
// corner.
void GameLayout::BuildPopUps(LayoutHandle canvas) {
    auto closed = [this](LayoutHandle panel) {
        LayoutObject* object = tree_.Get(panel);
        object->scale = {0, 0, 0};
    };
    // A close button in the corner of a pop-up of this size.
    const auto closeButton = [this](LayoutHandle popup, const std::string& name, Vec2 size,
                                    const char* action) {
        LayoutHandle close = Button(popup, name, size.x / 2 - 60, size.y / 2 - 60, 88, 88, action);
        ButtonLook(*this, close, "raised", "label", "icon_close", 36);
        return close;
    };
    const auto sentence = [this](LayoutHandle popup, const std::string& name, float y, Vec2 box) {
        LayoutHandle text = StyledLabel(*this, popup, name, 0, y, box.x, box.y, "body", "text",
                                        HAlign::Center);
        tree_.Get(text)->wrap = true;
        return text;
    };

    LayoutHandle message = Image(canvas, "popupWindow", 0, 0, 1040, 480, "popup");
    closed(message);
    sentence(message, "popupText", 50, {920, 260});
    ButtonLook(*this, Button(message, "popupClose", 0, -160, 300, 100, "HidePopUp", "common.ok"),
               "primary", "body");

    const Vec2 askSize{1040, 480};
    LayoutHandle ask = Image(canvas, "popupWindowAsk", 0, 0, askSize.x, askSize.y, "popup");
    closed(ask);
    sentence(ask, "popupAskText", 20, {920, 220});
    ButtonLook(*this, Button(ask, "popupAskYes", -170, -160, 300, 100, "AgreePopUpAsk:1",
                             "common.yes"),
               "primary", "body");
    ButtonLook(*this, Button(ask, "popupAskNo", 170, -160, 300, 100, "DisagreePopUpAsk:1",
                             "common.no"),
               "raised", "body");
    closeButton(ask, "popupAskClose", askSize, "HidePopUpAsk");

    // The academy's form: its fields are the academy screen's.
    const Vec2 academySize{1000, 640};
    LayoutHandle academy = Image(canvas, "popupWindowAc", 0, 0, academySize.x, academySize.y, "popup");
    closed(academy);
    tree_.Get(StyledLabel(*this, academy, "acTitle", 0, 260, 720, 64, "header", "text",
                          HAlign::Center, "academy.newTalent"))->bold = true;
    closeButton(academy, "popupAcClose", academySize, "HidePopUpAc");

    // The description panel: what the settings do.
    const Vec2 descriptionSize{1200, 640};
    LayoutHandle description =
        Image(canvas, "descriptionPanel", 0, 0, descriptionSize.x, descriptionSize.y, "popup");
    closed(description);
    tree_.Get(StyledLabel(*this, description, "descriptionTitle", -40, 260, 1000, 64, "header",
                          "text", HAlign::Center, "settings.helpTitle"))->bold = true;
    LayoutHandle text = StyledLabel(*this, description, "descriptionText", 0, -40, 1100, 480, "body",
                                    "text", HAlign::Left, "settings.help");
    tree_.Get(text)->wrap = true;
    tree_.Get(text)->vAlign = VAlign::Top;
    closeButton(description, "descriptionClose", descriptionSize, "PopDownDesc");
}

Color GameLayout::Role(std::string_view colourRole) const {
    return theme_ != nullptr ? theme_->Colour(colourRole) : Color{};
}

float GameLayout::TypeSize(std::string_view typeRole) const {
    return theme_ != nullptr ? theme_->FontSize(typeRole) : 32.0f;
}

void GameLayout::Paint(LayoutHandle object, std::string_view colourRole) {
    if (LayoutObject* target = tree_.Get(object)) target->color = Role(colourRole);
}

void GameLayout::Style(LayoutHandle label, std::string_view typeRole, std::string_view colourRole,
                       HAlign align) {
    LayoutObject* target = tree_.Get(label);
    if (target == nullptr) return;
    target->fontSize = TypeSize(typeRole);
    target->color = Role(colourRole);
    target->hAlign = align;
}

void GameLayout::Anchor(LayoutHandle object, const Anchoring& anchoring) {
    tree_.SetAnchoring(object, anchoring);
}

void GameLayout::Stretch(LayoutHandle object) {
    Anchoring whole;
    whole.x = AnchorX::Stretch;
    whole.y = AnchorY::Stretch;
    Anchor(object, whole);
}

void GameLayout::Pin(LayoutHandle object) {
    const Vec2 at = tree_.Get(object)->position;
    Anchoring corner;
    corner.safeArea = true;
    corner.x = at.x < 0 ? AnchorX::Left : AnchorX::Right;
    corner.y = at.y < 0 ? AnchorY::Bottom : AnchorY::Top;
    corner.offset = {at.x < 0 ? at.x + kWidth / 2 : at.x - kWidth / 2,
                     at.y < 0 ? at.y + kHeight / 2 : at.y - kHeight / 2};
    Anchor(object, corner);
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
    Tint(image);
    return Remember(image);
}

void GameLayout::Tint(LayoutHandle object) {
    if (theme_ == nullptr) return;
    LayoutObject* target = tree_.Get(object);
    if (const std::optional<Color> colour = theme_->TintOf(target->picture)) target->color = *colour;
}

LayoutHandle GameLayout::Button(LayoutHandle parent, std::string name, float x, float y, float w,
                                float h, std::string action, std::string captionKey) {
    LayoutHandle button = tree_.Create(parent, LayoutKind::Button, name);
    LayoutObject* object = tree_.Get(button);
    object->position = {x, y};
    object->size = {w, h};
    object->picture = "button";
    object->action = std::move(action);
    Tint(button);
    Remember(button);
    if (!captionKey.empty()) Label(button, name + "Caption", 0, 0, w, h, 32, std::move(captionKey));
    return button;
}

LayoutHandle GameLayout::Input(LayoutHandle parent, std::string name, float x, float y, float w,
                               float h, float fontSize, std::string action, int maxLength,
                               bool digitsOnly) {
    LayoutHandle input = tree_.Create(parent, LayoutKind::Input, std::move(name));
    LayoutObject* object = tree_.Get(input);
    object->position = {x, y};
    object->size = {w, h};
    object->fontSize = fontSize;
    object->picture = "input";
    object->action = std::move(action);
    object->maxLength = maxLength;
    object->digitsOnly = digitsOnly;
    object->hAlign = HAlign::Left;
    Tint(input);
    return Remember(input);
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
