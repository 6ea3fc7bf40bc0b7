// The buy phase: the in-game leader decides for his whole line-up whether the team buys in
// full or saves, and each player, in line-up order, buys by his role. Team-mates with money to
// spare drop a sniper rifle or a rifle to a player who cannot afford his own.

#include <array>
#include <memory>
#include <vector>

#include "core/Player.h"
#include "match/Match.h"
#include "platform/RandomSource.h"

namespace quillor {

namespace {

constexpr int32_t Price(Weapon weapon) { return static_cast<int32_t>(weapon); }

class LineupBuy {
public:
    LineupBuy(Player* const* lineup, uint8_t side, RandomSource& random)
        : random_(random),
          tSide_(side == 0),
          rifle_(tSide_ ? Price(Weapon::AK47) : Price(Weapon::M4A4)),
          doublePrice_(tSide_ ? 5400 : 6200) {
        for (std::size_t k = 0; k < lineup_.size(); ++k) lineup_[k] = lineup[k];
    }

    // 0 for a player who can afford nothing like a rifle, 2 for one who can buy two or already
    // carries a rifle and can buy another, 1 otherwise. Five points make a full buy.
    bool FullBuy() const {
        int score = 0;
        // Unrolled: the end of a five-step loop is hard to foresee after steps full of coin tosses.
        #pragma GCC unroll 5
        for (const Player* player : lineup_) {
            const int32_t m = Money(*player);
            const bool rifle = WeaponOf(*player) >= 2700;
            const bool none = m < rifle_ && !rifle;
            const bool two = m >= doublePrice_ || (m >= rifle_ && rifle);
            score += none ? 0 : two ? 2 : 1;
        }
        return score >= 5;
    }

    // Snipers buy by the sniper's rules, the other four roles by the rifler's; a player
    // without a role buys nothing.
    void Serve(std::size_t position, bool full) {
        Player& player = *lineup_[position];
        const Role role = player.role;
        if (role == Role::Sniper) {
            if (full) {
                FullBuySniper(position);
            } else {
                EconomySniper(player);
            }
        } else if (role >= Role::Entry && role <= Role::Lurk) {
            if (full) {
                FullBuyRifler(position);
            } else {
                EconomyRifler(player);
            }
        }
    }

private:
    static int32_t Money(const Player& p) { return p.mapStat[mapstat::kMoney]; }
    static int32_t WeaponOf(const Player& p) { return p.mapStat[mapstat::kWeapon]; }

    // The payer loses the price; the served player carries the weapon.
    static void Buy(Player& payer, Player& served, Weapon weapon) {
        payer.mapStat[mapstat::kMoney] -= Price(weapon);
        served.mapStat[mapstat::kWeapon] = Price(weapon);
    }

    void OwnSniperRifle(Player& p) {
        const bool autoSniper = Money(p) >= Price(Weapon::AUTOSNIPER) && random_.Int(0, 100) < 5;
        Buy(p, p, autoSniper ? Weapon::AUTOSNIPER : Weapon::AWP);
    }

    void OwnRifle(Player& p, int augChance) {
        if (tSide_) {
            const bool sg = Money(p) >= Price(Weapon::SG) && random_.Int(0, 100) < 10;
            Buy(p, p, sg ? Weapon::SG : Weapon::AK47);
        } else {
            const bool aug = Money(p) >= Price(Weapon::AUG) && random_.Int(0, 100) < augChance;
            Buy(p, p, aug ? Weapon::AUG : Weapon::M4A4);
        }
    }

    // The first other line-up player who can spare the price.
    Player* SniperDropper(std::size_t served) const {
        for (std::size_t k = 0; k < lineup_.size(); ++k) {
            const Player& p = *lineup_[k];
            if (k == served) continue;
            if (Money(p) >= 9500 || (WeaponOf(p) >= 2700 && Money(p) >= Price(Weapon::AWP))) {
                return lineup_[k];
            }
        }
        return nullptr;
    }
    Player* RifleDropper(std::size_t served) const {
        for (std::size_t k = 0; k < lineup_.size(); ++k) {
            const Player& p = *lineup_[k];
            if (k == served) continue;
            if (Money(p) >= doublePrice_ || (WeaponOf(p) >= rifle_ && Money(p) >= rifle_)) {
                return lineup_[k];
            }
        }
        return nullptr;
    }
    bool RifleDrop(std::size_t served) {
        Player* dropper = RifleDropper(served);
        if (dropper == nullptr) return false;
        Buy(*dropper, *lineup_[served], tSide_ ? Weapon::AK47 : Weapon::M4A4);
        return true;
    }

    // SMG with a chance of p%, else a Deagle when the player has neither.
    void SmgOrPistol(Player& p, int chance) {
        bool bought = false;
        if (random_.Int(0, 100) < chance) {
            const Weapon smg = tSide_ ? Weapon::MAC10 : Weapon::MP9;
            if (Money(p) >= Price(smg) && WeaponOf(p) <= Price(smg) - 1) {
                Buy(p, p, smg);
                bought = true;
            }
        }
        if (!bought && Money(p) >= Price(Weapon::Deagle) && WeaponOf(p) <= Price(Weapon::Deagle) - 1) {
            Buy(p, p, Weapon::Deagle);
        }
    }

    void FullBuySniper(std::size_t position) {
        Player& p = *lineup_[position];
        if (WeaponOf(p) >= Price(Weapon::AWP)) return;
        if (Money(p) >= Price(Weapon::AWP)) {
            OwnSniperRifle(p);
        } else if (Player* dropper = SniperDropper(position)) {
            Buy(*dropper, p, Weapon::AWP);
        } else if (Money(p) >= rifle_ && WeaponOf(p) < rifle_) {
            OwnRifle(p, 40);
        } else {
            RifleDrop(position);
        }
    }

    void FullBuyRifler(std::size_t position) {
        Player& p = *lineup_[position];
        if (WeaponOf(p) >= 2700) return;
        if (Money(p) >= rifle_) {
            OwnRifle(p, 20);
        } else {
            RifleDrop(position);
        }
    }

    void EconomySniper(Player& p) {
        if (WeaponOf(p) >= 2700) return;
        if (Money(p) >= Price(Weapon::AWP)) {
            OwnSniperRifle(p);
        } else if (Money(p) >= rifle_ && WeaponOf(p) < rifle_) {
            OwnRifle(p, 40);
        } else if (Money(p) >= Price(Weapon::SSG) && WeaponOf(p) < Price(Weapon::SSG)) {
            Buy(p, p, Weapon::SSG);
        } else {
            SmgOrPistol(p, 7);
        }
    }

    void EconomyRifler(Player& p) {
        if (WeaponOf(p) >= 2700) return;
        const Weapon cheap = tSide_ ? Weapon::GALIL : Weapon::Famas;
        if (Money(p) >= rifle_ && WeaponOf(p) < rifle_) {
            OwnRifle(p, 40);
        } else if (Money(p) >= Price(cheap) && WeaponOf(p) < Price(cheap)) {
            Buy(p, p, cheap);
        } else {
            SmgOrPistol(p, 40);
        }
    }

    RandomSource& random_;
    bool tSide_;
    int32_t rifle_;        // the side's rifle: AK47 for T, M4A4 for CT
    int32_t doublePrice_;  // two of them
    std::array<Player*, 5> lineup_{};
};

}  // namespace

// The pistol round is played with what the players start with. The buy score is taken once,
// before anyone buys; later players see the money the earlier ones left.
void Match::BuyFor(Player* const* lineup, uint8_t side, bool pistolRound) {
    if (pistolRound) return;
    LineupBuy buy(lineup, side, random_);
    const bool full = buy.FullBuy();
    // Unrolled: the end of a five-step loop is hard to foresee after steps full of coin tosses.
    #pragma GCC unroll 5
    for (std::size_t position = 0; position < 5; ++position) buy.Serve(position, full);
}

void Match::SimulateBuy(std::vector<std::shared_ptr<Player>>& players, uint8_t side,
                        bool pistolRound) {
    std::array<Player*, 5> lineup{};
    for (std::size_t k = 0; k < lineup.size(); ++k) lineup[k] = players[k].get();
    BuyFor(lineup.data(), side, pistolRound);
}

}  // namespace quillor
