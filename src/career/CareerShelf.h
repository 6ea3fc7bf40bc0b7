#pragma once
// What the career slots of a data folder hold, as the list of careers shows it: for each slot
// its club, day, money, world-ranking place and titles, read from the slot's database without
// loading the career. The club's place is the number of its team record (the teams are saved in
// ranking order), its money that record's, its titles those the career's history counts.
//
// Reading opens each database as it lies (nothing is written into it); a database that cannot
// be opened, or a career whose keys or club record cannot be read, is shown as damaged, and
// continuing it goes through the load's own refusal and repair. The slot open in this process
// is read through its open store (`open`), never through a second connection.

#include <filesystem>
#include <vector>

#include "ui/screens/CareerListScreen.h"

namespace quillor {

class SettingsStore;

class CareerShelf {
public:
    // One entry per slot, in slot order.
    static std::vector<CareerListScreen::Entry> Read(const std::filesystem::path& folder, int openSlot,
                                                     SettingsStore* open);
    // What one store holds.
    static CareerListScreen::Entry Summary(SettingsStore& store, int slot);
};

}  // namespace quillor
