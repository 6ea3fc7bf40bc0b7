#pragma once
// The encoded bytes of one record, as the serialiser writes them and the store keeps them.

#include <cstdint>
#include <vector>

namespace quillor {

using RecordBytes = std::vector<std::uint8_t>;

}  // namespace quillor
