#pragma once
// The merchandise screen ("merch"): the club's money, the three stocks with their limits, an
// entry for the number of items to buy of each good with its buy button, and the factory with
// its level, its bar and the upgrade button.
//
// Objects, under the panel merchUI (<Good> is Sticker, Poster or Jersey):
//   merchMoney            the user's money, grouped by three, with " $"
//   merch<Good>Count      "Count: " and the stock
//   merch<Good>Limit      "Max Amount: " and the limit
//   merch<Good>Input      the count entry, a digits-only field; it sends its action
//                         Set<Good>s as Set<Good>s:<typed text> when the editing ends
//   merch<Good>UnitCost   what one item costs to buy in; merch<Good>UnitPrice what it sells for
//   merch<Good>Buy        the buy button, Buy<Good>s, with the cost of the typed count; it looks
//                         disabled when the purchase would be refused
//   merchFactoryLevel     the factory level as a number
//   merchFactoryBar       the factory bar, at x = level x 50 - 500 inside merchFactoryBarFrame
//                         (full at level 10, at x 0); the frame shows only its own width
//   merchUpgradeButton    UpgradeFactory, which asks before it buys, with the cost under its
//                         caption (merchUpgradeCost); an upgrade that would be refused looks
//                         disabled and says why without asking

#include <cstdint>
#include <memory>
#include <string_view>

#include "club/Merchandise.h"

namespace quillor {

class ActionRouter;
class GameLayout;
class LabelTranslator;
class Screens;
class Team;

class MerchScreen {
public:
    // Builds the screen's objects, registers its actions and its drawer. Every reference must
    // outlive the screen; myTeam is read afresh at every use, so a change of club shows at
    // once.
    MerchScreen(GameLayout& layout, Screens& screens, ActionRouter& router,
                LabelTranslator& labels, std::shared_ptr<Team>& myTeam);

    // The counts the user typed, used by the buy buttons.
    int32_t sj = 0;  // jerseys
    int32_t sp = 0;  // posters
    int32_t ss = 0;  // stickers

    // The count entries: a text made of digits only becomes the count (a number too large
    // for 32 bits is taken as the largest one, which the limit cuts down anyway); any other
    // text, the empty one included, sets the count to 0 and says only digits are allowed.
    // The entry shows the count taken.
    void SetJerseys(std::string_view text);
    void SetPosters(std::string_view text);
    void SetStickers(std::string_view text);

    // The buy buttons: buy up to the typed count, tell the user how it went, redraw after a
    // purchase.
    void BuyJerseys();
    void BuyPosters();
    void BuyStickers();

    // Draws the screen from the user's club.
    void MerchUpdate();

    // The upgrade button asks "Upgrade factory for: <cost> $"; the answer runs
    // UpgradeThisFactoryAlready and leads back to this screen.
    void UpgradeFactory();
    ClubStatus UpgradeThisFactoryAlready(bool yes);

private:
    void SetCount(int32_t& count, std::string_view text, std::string_view input);
    void ShowPurchases();
    void ShowUpgrade();
    int32_t Count(Good good) const;
    void Buy(Good good, int32_t count);
    void Build(LabelTranslator& labels);
    void RegisterActions(ActionRouter& router);
    void SetText(std::string_view name, std::string text);

    GameLayout& layout_;
    Screens& screens_;
    std::shared_ptr<Team>& myTeam_;
};

}  // namespace quillor
