#pragma once
// SHA-256 of a byte string, as 64 lower-case hex digits. Used where a long name must be cut
// to a fixed length and still stay distinct from every other name.

#include <string>
#include <string_view>

namespace quillor {

class Sha256 {
public:
    // The digest of `data` in lower-case hex.
    static std::string Hex(std::string_view data);
};

}  // namespace quillor
