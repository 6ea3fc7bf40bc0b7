/*
 * Builds the screens' common parts by creating objects through GameLayout and then adjusting them
 * in its tree. The small builders feed the larger ones: titles and card headers go through
 * StyledLabel, and icons through Decoration. ButtonLook differs in that it restyles an existing
 * button, finding the caption by its name. Positions are centres relative to the parent, so edges
 * are first worked out and then turned into a centre and a size.
 */
#include "ui/parts/ScreenKit.h"

#include <cctype>
#include <utility>

#include "core/EnumNames.h"
#include "core/Enums.h"
#include "ui/framework/GameLayout.h"

namespace quillor {

LayoutHandle Decoration(GameLayout& g, LayoutHandle parent, std::string name, float x, float y,
                        float w, float h, std::string picture, std::string_view colourRole) {
    LayoutHandle image = g.Image(parent, std::move(name), x, y, w, h, std::move(picture));
    g.Paint(image, colourRole);
    g.Tree().Get(image)->receivesTouches = false;
    return image;
}

LayoutHandle StyledLabel(GameLayout& g, LayoutHandle parent, std::string name, float x, float y,
                         float w, float h, std::string_view typeRole, std::string_view colourRole,
                         HAlign align, std::string key) {
    LayoutHandle label = g.Label(parent, std::move(name), x, y, w, h, 32, std::move(key));
    g.Style(label, typeRole, colourRole, align);
    return label;
}

LayoutHandle Title(GameLayout& g, LayoutHandle parent, std::string name, std::string key,
                   float width) {
    LayoutHandle title = StyledLabel(g, parent, std::move(name), grid::kCentreX, grid::kTitleY,
                                     width, 72, "title", "text", HAlign::Center, std::move(key));
    g.Tree().Get(title)->bold = true;
    return title;
}

LayoutHandle Card(GameLayout& g, LayoutHandle parent, std::string name, const Box& box,
                  const CardLook& look) {
    return Card(g, parent, std::move(name), box.X(), box.Y(), box.W(), box.H(), look);
}

LayoutHandle Card(GameLayout& g, LayoutHandle parent, std::string name, float x, float y,
                  float w, float h, const CardLook& look) {
    LayoutHandle card = g.Image(parent, std::move(name), x, y, w, h, std::string(look.picture));
    if (!look.colourRole.empty()) g.Paint(card, look.colourRole);
    g.Tree().Get(card)->receivesTouches = look.takesTouches;
    return card;
}

void CardHeader(GameLayout& g, LayoutHandle card, const std::string& name, std::string icon,
                std::string key) {
    const Vec2 size = g.Tree().Get(card)->size;
    // The header line's centre lies 44 below the card's top. On a card 400 wide the icon spans
    // -176 to -128 and the caption -116 to 176, so the caption is 292 wide and centred at 30.
    const float y = size.y / 2 - 44;
    Decoration(g, card, name + "Icon", -size.x / 2 + 48, y, 48, 48, std::move(icon), "primary");
    const float left = -size.x / 2 + 84;
    const float right = size.x / 2 - 24;
    StyledLabel(g, card, name, (left + right) / 2, y, right - left, 44, "caption", "muted",
                HAlign::Left, std::move(key));
}

void ButtonLook(GameLayout& g, LayoutHandle button, std::string_view colourRole,
                std::string_view typeRole, std::string icon, float iconSize) {
    LayoutTree& tree = g.Tree();
    LayoutObject* object = tree.Get(button);
    g.Paint(button, colourRole);
    // Name and size are copied out, so nothing below reads `object` once Decoration has added a
    // child to the tree.
    const std::string name = object->name;
    const Vec2 size = object->size;
    const bool primary = colourRole == "primary";
    const std::string_view textRole = primary ? "primaryText" : "text";
    const LayoutHandle caption = tree.Find(button, name + "Caption");
    // Noted before `icon` is moved away below, since the caption step still needs to know whether
    // there was one.
    const bool withIcon = !icon.empty();
    if (withIcon) {
        const bool alone = caption.IsNull();
        // For a button 300 wide and a 44-unit icon, the icon's centre is -100. The caption then
        // runs from -66 to 126, leaving a 12-unit gap after the icon and 24 units at the right.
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
        // Without an icon only the width changes, leaving 16 units free on each side of a centred
        // caption; its position and height stay as they were.
        if (!withIcon) tree.Get(caption)->size.x = size.x - 32;
        g.Style(caption, typeRole, textRole, HAlign::Center);
        tree.Get(caption)->bold = primary;
    }
}

std::string MapTitle(int map) { return std::string(EnumName(static_cast<Map>(map))); }

std::string MapKey(int map) {
    std::string key = MapTitle(map);
    // The cast to unsigned char matters because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace quillor
