#pragma once
// Checking a stored career record by record, for the save check of the headless tools and for
// the fuzz tests: each record is decoded as the type its bytes name, encoded again (a record
// this program wrote comes out byte for byte the same) and compared with the type its name
// says it must hold.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/RecordName.h"
#include "platform/Result.h"
#include "platform/SettingsStore.h"

namespace quillor {

class SaveCheck {
public:
    // The record type a record of this name holds, by the naming rules of the records; nothing
    // for a name this game never stores.
    static std::optional<std::string> ExpectedType(const RecordName& name);

    // One record: fine, or what is wrong with it.
    static Status Record(std::string_view storedName, std::span<const uint8_t> bytes);

    // Every record of the store: the damaged ones, by name (readable, raw bytes escaped).
    struct Problem {
        std::string record;
        std::string what;
    };
    struct Report {
        int64_t records = 0;
        std::vector<Problem> problems;
    };
    static Report Records(const SettingsStore& store);
};

}  // namespace quillor
