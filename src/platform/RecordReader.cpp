#include "platform/RecordReader.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/EscapedText.h"

namespace quillor {

namespace {

// CBOR major types, the top three bits of an item's first byte.
enum Major : uint8_t {
    kUnsigned = 0,
    kNegative = 1,
    kBytes = 2,
    kText = 3,
    kArray = 4,
    kMap = 5,
    kTag = 6,
    kSimple = 7,  // booleans, null, reals
};

// The low five bits of a simple item's first byte.
constexpr uint8_t kFalse = 20;
constexpr uint8_t kTrue = 21;
constexpr uint8_t kNull = 22;
constexpr uint8_t kHalf = 25;
constexpr uint8_t kSingle = 26;
constexpr uint8_t kDouble = 27;
constexpr uint8_t kOpenLength = 31;
constexpr uint8_t kBreak = 0xFF;  // ends an item of open length

constexpr const char* kCut = "the bytes end in the middle of the record";

// The head of one item: its major type, the low bits of its first byte and the argument (a
// number, a length, a count or the bits of a real) that follows it.
struct Head {
    Major major = kUnsigned;
    uint8_t info = 0;
    uint64_t arg = 0;
    bool open = false;  // of open length: its parts follow until a break byte
};

// Reads the head at `pos` and moves past it; the reason when the bytes cannot hold one.
const char* ReadHead(std::span<const uint8_t> bytes, size_t& pos, Head& head) {
    if (pos >= bytes.size()) return kCut;
    const uint8_t initial = bytes[pos++];
    head.major = static_cast<Major>(initial >> 5);
    head.info = initial & 31;
    head.arg = 0;
    head.open = false;
    if (head.info < 24) {
        head.arg = head.info;
    } else if (head.info <= 27) {
        const size_t n = size_t{1} << (head.info - 24);
        if (bytes.size() - pos < n) return kCut;
        for (size_t i = 0; i < n; ++i) head.arg = (head.arg << 8) | bytes[pos++];
    } else if (head.info == kOpenLength) {
        head.open = true;
    } else {
        return "a reserved item code";
    }
    return nullptr;
}

// Walks the items of `bytes` without recursion and says what is wrong with them, or nothing:
// exactly one complete item must fill the bytes, no length may run past the end, nothing may
// nest deeper than `maxDepth`, and only kinds a record can hold may appear (no tags, no simple
// values but booleans and null, the parts of an open text only texts). `topItems` is the
// number of items in the outermost array, if it is one.
std::string CheckStructure(std::span<const uint8_t> bytes, int maxDepth, uint64_t& topItems) {
    struct Open {
        uint64_t remaining;  // items still to come, for a container of known length
        bool open;           // ends at a break byte instead
        int partsOf;         // for a text or byte string of open length, its major type; or -1
    };
    std::array<Open, RecordReader::kMaxDepth> stack{};
    static_assert(RecordReader::kMaxDepth > 0);
    int depth = 0;
    size_t pos = 0;
    topItems = 0;
    for (;;) {
        bool itemDone = false;
        if (pos < bytes.size() && bytes[pos] == kBreak) {
            ++pos;
            if (depth == 0 || !stack[depth - 1].open) return "a stray end marker";
            --depth;
            itemDone = true;
        } else {
            Head h;
            if (const char* why = ReadHead(bytes, pos, h)) return why;
            if (depth > 0 && stack[depth - 1].partsOf >= 0 &&
                (h.major != stack[depth - 1].partsOf || h.open)) {
                return "a part of an open-length text that is no text of known length";
            }
            switch (h.major) {
                case kUnsigned:
                case kNegative:
                    if (h.open) return "a number without a value";
                    itemDone = true;
                    break;
                case kBytes:
                case kText:
                    if (h.open) {
                        if (depth >= maxDepth) return "nested too deeply";
                        stack[depth++] = {0, true, h.major};
                    } else {
                        if (h.arg > bytes.size() - pos) return kCut;
                        pos += static_cast<size_t>(h.arg);
                        itemDone = true;
                    }
                    break;
                case kArray:
                case kMap: {
                    if (depth >= maxDepth) {
                        return "nested deeper than " + std::to_string(maxDepth) + " levels";
                    }
                    if (h.open) {
                        stack[depth++] = {0, true, -1};
                        break;
                    }
                    uint64_t items = h.arg;
                    if (h.major == kMap) {
                        if (items > std::numeric_limits<uint64_t>::max() / 2) return kCut;
                        items *= 2;
                    }
                    // Every item takes at least one byte.
                    if (items > bytes.size() - pos) return kCut;
                    if (depth == 0 && h.major == kArray) topItems = items;
                    if (items == 0) {
                        itemDone = true;
                    } else {
                        stack[depth++] = {items, false, -1};
                    }
                    break;
                }
                case kTag:
                    return "a tagged item, which records never hold";
                case kSimple:
                    if (h.open) return "a stray end marker";
                    if (h.info != kFalse && h.info != kTrue && h.info != kNull && h.info != kHalf &&
                        h.info != kSingle && h.info != kDouble) {
                        return "a simple value records never hold";
                    }
                    itemDone = true;
                    break;
            }
        }
        if (itemDone && depth == 1 && stack[0].open && stack[0].partsOf < 0) ++topItems;
        // A finished item counts toward the container around it, which may finish in turn.
        while (itemDone) {
            if (depth == 0) {
                if (pos != bytes.size()) return "bytes left over after the record";
                return {};
            }
            Open& top = stack[depth - 1];
            if (top.open) break;
            if (--top.remaining > 0) break;
            --depth;
            if (depth == 1 && stack[0].open && stack[0].partsOf < 0) ++topItems;
        }
    }
}

const char* KindOf(const Head& h) {
    switch (h.major) {
        case kUnsigned:
        case kNegative: return "a whole number";
        case kBytes: return "a byte string";
        case kText: return "a text";
        case kArray: return "a list";
        case kMap: return "a map";
        case kTag: return "a tagged item";
        case kSimple: break;
    }
    if (h.info == kFalse || h.info == kTrue) return "a boolean";
    if (h.info == kNull) return "an absent value";
    return "a real number";
}

bool IsNull(const Head& h) { return h.major == kSimple && h.info == kNull; }

// Reads a whole number item as T; false with the reason when it is not one or does not fit.
template <class T>
bool IntegerOf(const Head& h, const char* kind, T& out, std::string& why) {
    if (h.major == kUnsigned) {
        if (h.arg > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
            why = std::to_string(h.arg) + " is out of range for " + kind;
            return false;
        }
        out = static_cast<T>(h.arg);
        return true;
    }
    if (h.major == kNegative) {
        // The value is -1 - arg; it fits when arg <= -1 - lowest.
        const auto limit = static_cast<uint64_t>(-(static_cast<int64_t>(std::numeric_limits<T>::min()) + 1));
        if (!std::numeric_limits<T>::is_signed || h.arg > limit) {
            const std::string magnitude = h.arg == std::numeric_limits<uint64_t>::max()
                                              ? std::string("18446744073709551616")
                                              : std::to_string(h.arg + 1);
            why = "-" + magnitude + " is out of range for " + kind;
            return false;
        }
        out = static_cast<T>(-1 - static_cast<int64_t>(h.arg));
        return true;
    }
    why = std::string("expected ") + kind + ", found " + KindOf(h);
    return false;
}

template <class T>
const char* KindName();
template <> const char* KindName<uint8_t>() { return "unsigned 8-bit"; }
template <> const char* KindName<int16_t>() { return "signed 16-bit"; }
template <> const char* KindName<int32_t>() { return "signed 32-bit"; }
template <> const char* KindName<int64_t>() { return "signed 64-bit"; }

// A half-precision real, which single precision always holds exactly.
float FromHalf(uint64_t bits) {
    const int exponent = static_cast<int>((bits >> 10) & 0x1F);
    const auto mantissa = static_cast<int>(bits & 0x3FF);
    float value;
    if (exponent == 0) {
        value = std::ldexp(static_cast<float>(mantissa), -24);
    } else if (exponent == 31) {
        value = mantissa == 0 ? std::numeric_limits<float>::infinity()
                              : std::numeric_limits<float>::quiet_NaN();
    } else {
        value = std::ldexp(static_cast<float>(mantissa + 1024), exponent - 25);
    }
    return (bits & 0x8000) != 0 ? -value : value;
}

}  // namespace

// The bytes are walked once in full when the reader opens them; the fields are then decoded
// straight from the bytes, one item at a time, at `pos`.
struct RecordReader::State {
    std::span<const uint8_t> bytes;
    size_t pos = 0;       // first byte of the next field
    uint64_t items = 0;   // items in the record's array, type and version included
    uint64_t next = 2;    // index of the next field in the array, after type and version
    uint64_t current = 0; // number of the field being read, for messages
    std::string type;
    std::string error;

    void Fail(std::string message) {
        if (error.empty()) error = "record " + type + ": " + std::move(message);
    }
    std::string FieldLabel() const { return "field " + std::to_string(current) + ": "; }

    // Reads a head at `pos`; a failure here means the walk let through what it should not have.
    bool TakeHead(Head& h) {
        if (const char* why = ReadHead(bytes, pos, h)) {
            Fail(std::string("not a record: ") + why);
            return false;
        }
        return true;
    }

    // The head of the next field, or false after a failure (recorded here) or at the end of
    // the fields. On success `pos` is past the head.
    bool Next(const char* kind, Head& h) {
        if (!error.empty()) return false;
        current = next - 2;
        if (next >= items) {
            Fail(FieldLabel() + "missing, expected " + kind);
            return false;
        }
        ++next;
        return TakeHead(h);
    }

    // The text whose head `h` was just read, its bytes (or parts) following at `pos`.
    bool TextAfter(const Head& h, std::string& out) {
        if (!h.open) {
            if (h.arg > bytes.size() - pos) {
                Fail(std::string("not a record: ") + kCut);
                return false;
            }
            const auto n = static_cast<size_t>(h.arg);
            out.assign(reinterpret_cast<const char*>(bytes.data() + pos), n);
            pos += n;
            return true;
        }
        out.clear();
        for (;;) {
            if (pos < bytes.size() && bytes[pos] == kBreak) {
                ++pos;
                return true;
            }
            Head part;
            if (!TakeHead(part)) return false;
            if (part.major != kText || part.open || part.arg > bytes.size() - pos) {
                Fail("not a record: a broken text of open length");
                return false;
            }
            out.append(reinterpret_cast<const char*>(bytes.data() + pos), static_cast<size_t>(part.arg));
            pos += static_cast<size_t>(part.arg);
        }
    }

    // Calls item(i, head) for each item of the list whose head `h` was just read; false as
    // soon as one returns false.
    template <class Item>
    bool ListAfter(const Head& h, Item item) {
        for (uint64_t i = 0; h.open || i < h.arg; ++i) {
            if (h.open && pos < bytes.size() && bytes[pos] == kBreak) {
                ++pos;
                return true;
            }
            Head itemHead;
            if (!TakeHead(itemHead) || !item(i, itemHead)) return false;
        }
        return true;
    }

    template <class T>
    T Integer() {
        const char* kind = KindName<T>();
        Head h;
        if (!Next(kind, h)) return T{};
        T out{};
        std::string why;
        if (!IntegerOf(h, kind, out, why)) {
            Fail(FieldLabel() + why);
            return T{};
        }
        return out;
    }

    template <class T>
    std::optional<std::vector<T>> IntegerList() {
        const char* kind = KindName<T>();
        Head h;
        if (!Next("a list", h) || IsNull(h)) return std::nullopt;
        if (h.major != kArray) {
            Fail(FieldLabel() + "expected a list of " + kind + ", found " + KindOf(h));
            return std::nullopt;
        }
        std::vector<T> out;
        if (!h.open) out.reserve(static_cast<size_t>(h.arg));
        const bool ok = ListAfter(h, [&](uint64_t i, const Head& item) {
            T value{};
            std::string why;
            if (!IntegerOf(item, kind, value, why)) {
                Fail(FieldLabel() + "item " + std::to_string(i) + ": " + why);
                return false;
            }
            out.push_back(value);
            return true;
        });
        if (!ok) return std::nullopt;
        return out;
    }
};

RecordReader::RecordReader(std::span<const uint8_t> bytes, std::string_view type, int32_t version)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.type = std::string(type);
    s.bytes = bytes;
    if (std::string why = CheckStructure(bytes, kMaxDepth, s.items); !why.empty()) {
        s.Fail("not a record: " + why);
        return;
    }
    Head root, typeHead;
    if (!s.TakeHead(root)) return;
    if (root.major != kArray || s.items < 2 || !s.TakeHead(typeHead) || typeHead.major != kText) {
        s.Fail("not a record: no type and version at the start");
        return;
    }
    std::string storedType;
    if (!s.TextAfter(typeHead, storedType)) return;
    if (storedType != type) {
        s.Fail("the bytes hold a record of type " + EscapedText(storedType));
        return;
    }
    Head versionHead;
    if (!s.TakeHead(versionHead)) return;
    int32_t storedVersion = 0;
    std::string why;
    if (!IntegerOf(versionHead, "a version number", storedVersion, why)) {
        s.Fail("bad version: " + why);
        return;
    }
    if (storedVersion != version) {
        s.Fail("version " + std::to_string(storedVersion) + " found, version " +
               std::to_string(version) + " expected");
    }
}

RecordReader::~RecordReader() = default;

uint8_t RecordReader::U8() { return state_->Integer<uint8_t>(); }
int16_t RecordReader::I16() { return state_->Integer<int16_t>(); }
int32_t RecordReader::I32() { return state_->Integer<int32_t>(); }
int64_t RecordReader::I64() { return state_->Integer<int64_t>(); }

bool RecordReader::Bool() {
    State& s = *state_;
    Head h;
    if (!s.Next("a boolean", h)) return false;
    if (h.major != kSimple || (h.info != kFalse && h.info != kTrue)) {
        s.Fail(s.FieldLabel() + "expected a boolean, found " + KindOf(h));
        return false;
    }
    return h.info == kTrue;
}

namespace {

// A real number item as single precision; false with the reason when it is none or does not
// fit exactly.
bool FloatOf(const Head& h, float& out, std::string& why) {
    if (h.major != kSimple || (h.info != kHalf && h.info != kSingle && h.info != kDouble)) {
        why = std::string("expected a real number, found ") + KindOf(h);
        return false;
    }
    if (h.info == kHalf) {
        out = FromHalf(h.arg);
        return true;
    }
    if (h.info == kSingle) {
        const auto bits = static_cast<uint32_t>(h.arg);
        std::memcpy(&out, &bits, sizeof out);
        return true;
    }
    double d;
    std::memcpy(&d, &h.arg, sizeof d);
    if (std::isnan(d) || std::isinf(d) ||
        (std::fabs(d) <= std::numeric_limits<float>::max() &&
         static_cast<double>(static_cast<float>(d)) == d)) {
        out = static_cast<float>(d);
        return true;
    }
    why = "a real number that single precision cannot hold exactly";
    return false;
}

}  // namespace

float RecordReader::F32() {
    State& s = *state_;
    Head h;
    if (!s.Next("a real number", h)) return 0.0f;
    float value = 0.0f;
    std::string why;
    if (FloatOf(h, value, why)) return value;
    s.Fail(s.FieldLabel() + why);
    return 0.0f;
}

std::optional<std::vector<float>> RecordReader::F32List() {
    State& s = *state_;
    Head h;
    if (!s.Next("a list", h) || IsNull(h)) return std::nullopt;
    if (h.major != kArray) {
        s.Fail(s.FieldLabel() + "expected a list of real numbers, found " + KindOf(h));
        return std::nullopt;
    }
    std::vector<float> out;
    if (!h.open) out.reserve(static_cast<size_t>(h.arg));
    const bool ok = s.ListAfter(h, [&](uint64_t i, const Head& item) {
        float value = 0.0f;
        std::string why;
        if (!FloatOf(item, value, why)) {
            s.Fail(s.FieldLabel() + "item " + std::to_string(i) + ": " + why);
            return false;
        }
        out.push_back(value);
        return true;
    });
    if (!ok) return std::nullopt;
    return out;
}

std::optional<std::string> RecordReader::Text() {
    State& s = *state_;
    Head h;
    if (!s.Next("a text", h) || IsNull(h)) return std::nullopt;
    if (h.major != kText) {
        s.Fail(s.FieldLabel() + "expected a text, found " + KindOf(h));
        return std::nullopt;
    }
    std::string out;
    if (!s.TextAfter(h, out)) return std::nullopt;
    return out;
}

std::optional<std::vector<uint8_t>> RecordReader::U8List() { return state_->IntegerList<uint8_t>(); }
std::optional<std::vector<int16_t>> RecordReader::I16List() { return state_->IntegerList<int16_t>(); }
std::optional<std::vector<int32_t>> RecordReader::I32List() { return state_->IntegerList<int32_t>(); }

std::optional<std::vector<std::string>> RecordReader::TextList() {
    State& s = *state_;
    Head h;
    if (!s.Next("a list", h) || IsNull(h)) return std::nullopt;
    if (h.major != kArray) {
        s.Fail(s.FieldLabel() + "expected a list of texts, found " + KindOf(h));
        return std::nullopt;
    }
    std::vector<std::string> out;
    if (!h.open) out.reserve(static_cast<size_t>(h.arg));
    const bool ok = s.ListAfter(h, [&](uint64_t i, const Head& item) {
        if (item.major != kText) {
            s.Fail(s.FieldLabel() + "item " + std::to_string(i) + ": expected a text, found " +
                   KindOf(item));
            return false;
        }
        return s.TextAfter(item, out.emplace_back());
    });
    if (!ok) return std::nullopt;
    return out;
}

Status RecordReader::Finish() {
    State& s = *state_;
    if (s.error.empty() && s.next < s.items) {
        s.Fail(std::to_string(s.items - s.next) + " fields left over after the " +
               std::to_string(s.next - 2) + " expected");
    }
    if (!s.error.empty()) return Status::Failure(s.error);
    return Status::Success();
}

bool RecordReader::AtEnd() const {
    return !state_->error.empty() || state_->next >= state_->items;
}

bool RecordReader::Ok() const { return state_->error.empty(); }
const std::string& RecordReader::Error() const { return state_->error; }

}  // namespace quillor
