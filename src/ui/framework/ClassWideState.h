#pragma once
// The game's class-wide values (the career values, the role hand-out counter, the store's
// writing flag, the interface language) put back to their start-of-program values: before a
// new career starts in the same process, and around every test case that runs the game.
//
// The two class-wide pointers, Manager::mainInstance and Events::events, are not values of the
// game but of the objects they point to: each object sets its pointer when it is made and
// clears it when it goes, so they need no reset here.

namespace quillor {

void ResetClassWideState();

}  // namespace quillor
