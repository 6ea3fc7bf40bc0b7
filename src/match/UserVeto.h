#pragma once
// The user's side of a match's veto. The user acts first in every pair of actions, whichever
// team the user is, and the computer answers each action at once: it bans the user's team's
// strongest map and picks a random open one. Whether an action bans or picks follows the
// format's order of the veto (Match::PicksAt). After the sixth action the one map no action
// named is the decider, and the veto is complete.
//
// A map is taken once the user's veto banned or picked it here; that is the veto's own memory,
// started afresh by StartPick whatever the match's map statuses say. The decider is picked on
// the match without being marked taken: no action names it. The veto screen shows this state
// and passes the user's taps in.

#include <array>
#include <cstdint>

#include "core/Enums.h"

namespace quillor {

class Match;
class RandomSource;
class Team;

class UserVeto {
public:
    // What the veto did to a map: nothing yet, or the user's or the computer's ban or pick.
    enum class Mark : uint8_t { Open, Banned, Picked };

    // What a step of the veto ended with: whether it completed the veto, and then whether an
    // advertisement is to follow a yes to the watch-or-skip question (a draw below 30 of 100).
    struct Step {
        bool finished = false;
        bool showAdd = false;
    };

    // `random` is the game's random source: the computer's picks and the advertisement draw.
    explicit UserVeto(RandomSource& random);

    // Actions taken so far (the user's and the computer's), 0-6.
    uint8_t banCounter = 0;

    // A new veto: nothing taken, no action counted.
    void StartPick();

    // The user's tap on a map: a ban or a pick by the format and the actions so far, then the
    // computer's answer of the same kind. A tap on a taken map, or after the sixth action, does
    // nothing. `mine` is the user's team, whose map values the computer bans against (none:
    // every value counts as 0).
    Step ChooseMap(Match& match, int map, const Team* mine);

    // One action each: the user's ban or pick of a map, and the computer's answers. An action
    // on a taken map, out of range, or after the sixth does nothing.
    Step Ban(Match& match, int map);
    Step Pick(Match& match, int map);
    Step BanCPU(Match& match, const Team* mine);
    Step PickCPU(Match& match);

    // The state read by the screen.
    bool Taken(int map) const;
    Mark MarkOf(int map) const;
    // Whether the user's next tap picks (else it bans).
    bool NextIsPick(const Match& match) const;
    // Who took a map: the user acts first in every pair, so his are the even-numbered actions.
    // False for an open map.
    bool TakenByUser(int map) const;
    // The decider once the sixth action has fixed it, else -1.
    int Decider() const { return decider_; }
    bool Complete() const { return banCounter >= kActions; }

    // Actions before the decider.
    static constexpr uint8_t kActions = 6;

private:
    Step Act(Match& match, int map, bool pick);
    Step Finish(Match& match);

    RandomSource& random_;
    std::array<Mark, kMapCount> marks_{};
    std::array<uint8_t, kMapCount> actionOf_{};  // the action (0-5) that took each map
    int decider_ = -1;
};

}  // namespace quillor
