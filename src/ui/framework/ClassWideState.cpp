/*
 * Writes the start values straight into static members of several classes, so it needs no object
 * of any of them.
 */
#include "ui/framework/ClassWideState.h"

#include "core/CareerState.h"
#include "core/Player.h"
#include "persistence/MatchSave.h"
#include "ui/text/TranslateObject.h"

namespace quillor {

void ResetClassWideState() {
    CareerState::ResetCareerState();
    Player::roleCount = 0;
    MatchSave::isLoading = false;
    TranslateObject::language = Language::English;
}

}  // namespace quillor
