/*
 * Resets state held in static members, which outlives any single object, and sets the language to
 * English.
 */
#include "ui/ClassWideState.h"

#include "core/CareerState.h"
#include "core/Player.h"
#include "persistence/MatchSave.h"
#include "ui/TranslateObject.h"

namespace quillor {

void ResetClassWideState() {
    CareerState::ResetCareerState();
    Player::roleCount = 0;
    MatchSave::isLoading = false;
    TranslateObject::language = Language::English;
}

}  // namespace quillor
