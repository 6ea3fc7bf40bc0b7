#include "club/Academy.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/Team.h"
#include "persistence/MatchSave.h"

namespace quillor {

namespace {

// A stored list of up to six slots, padded with zeros; absent or longer lists are refused.
template <class T>
bool ReadSlots(const std::optional<std::vector<T>>& stored, std::array<T, Academy::kSlots>& out) {
    if (!stored || stored->size() > out.size()) return false;
    out.fill(0);
    std::copy(stored->begin(), stored->end(), out.begin());
    return true;
}

}  // namespace

// --- The data and its invariants ------------------------------------------------------------

Status Academy::CheckInvariants() const {
    if (academyLevel < 1 || academyLevel > kMaxLevel) {
        return Status::Failure("academy level " + std::to_string(academyLevel) + " outside 1-25");
    }
    if (players.size() > static_cast<std::size_t>(kSlots)) {
        return Status::Failure("more than six youngsters");
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(kSlots); ++i) {
        const std::string slot = "slot " + std::to_string(i) + ": ";
        if (i >= players.size()) {
            if (progression[i] != 0 || needed[i] != 0 || targetRating[i] != 0 || ready[i] != 0) {
                return Status::Failure(slot + "an empty slot holds training data");
            }
            continue;
        }
        if (players[i] == nullptr) return Status::Failure(slot + "no player");
        if (needed[i] != NeededDays(academyLevel, targetRating[i])) {
            return Status::Failure(slot + "days needed do not match level and potential");
        }
        if (ready[i] > 1) return Status::Failure(slot + "ready is neither 0 nor 1");
    }
    return Status::Success();
}

// --- The stored form ------------------------------------------------------------------------

AcademyInfo Academy::ToInfo() const {
    AcademyInfo info;
    info.progression = std::vector<int16_t>(progression.begin(), progression.end());
    info.needed = std::vector<int16_t>(needed.begin(), needed.end());
    info.targetRating = std::vector<uint8_t>(targetRating.begin(), targetRating.end());
    info.ready = std::vector<uint8_t>(ready.begin(), ready.end());
    info.academyLevel = academyLevel;
    return info;
}

Status Academy::Rewrite(MatchSave& store, const std::string& teamname) {
    if (Status s = store.Files().DeleteFile(MatchSave::AcademyInfoName(teamname)); !s.Ok()) {
        return s;
    }
    return store.RewritePlayerDataAcademy(teamname);
}

Status Academy::Save(MatchSave& store, const std::string& teamname) const {
    if (Status s = Rewrite(store, teamname); !s.Ok()) return s;
    for (std::size_t i = 0; i < players.size(); ++i) {
        Status s = store.SavePlayerAcademy(*players[i], static_cast<int32_t>(i), teamname);
        if (!s.Ok()) return s;
    }
    return store.Files().Save(ToInfo(), MatchSave::AcademyInfoName(teamname));
}

Status Academy::Load(const MatchSave& store, const std::string& teamname) {
    // Everything goes into a temporary first, which replaces this academy only when whole.
    Result<AcademyInfo> info = store.Files().Load<AcademyInfo>(MatchSave::AcademyInfoName(teamname));
    if (!info.Ok()) return Status::Failure(info.error);
    Academy loaded;
    loaded.academyLevel = info.value->academyLevel;
    if (!ReadSlots(info.value->progression, loaded.progression) ||
        !ReadSlots(info.value->needed, loaded.needed) ||
        !ReadSlots(info.value->targetRating, loaded.targetRating) ||
        !ReadSlots(info.value->ready, loaded.ready)) {
        return Status::Failure("academy of " + teamname + ": slot lists absent or too long");
    }
    for (int32_t slot = 0; store.Files().SaveExists(MatchSave::AcademyPlayerName(teamname, slot));
         ++slot) {
        if (slot == kSlots) return Status::Failure("academy of " + teamname + ": a seventh youngster");
        Result<std::shared_ptr<Player>> youngster = store.LoadPlayerAcademy(slot, teamname);
        if (!youngster.Ok()) return Status::Failure(youngster.error);
        loaded.players.push_back(std::move(*youngster.value));
    }
    if (Status s = loaded.CheckInvariants(); !s.Ok()) {
        return Status::Failure("academy of " + teamname + ": " + s.error);
    }
    *this = std::move(loaded);
    return Status::Success();
}

// --- Academies stored with their teams ------------------------------------------------------

Status AcademyFiles::SaveAcademy(MatchSave& store, const Team& team) {
    if (team.academy == nullptr) return Academy().Save(store, team.teamName);
    return team.academy->Save(store, team.teamName);
}

Status AcademyFiles::LoadAcademy(const MatchSave& store, Team& team) {
    auto academy = std::make_shared<Academy>();
    if (Status s = academy->Load(store, team.teamName); !s.Ok()) return s;
    team.academy = std::move(academy);
    return Status::Success();
}

}  // namespace quillor
