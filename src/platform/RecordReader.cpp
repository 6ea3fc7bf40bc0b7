#include "platform/RecordReader.h"

#include <cmath>
#include <exception>
#include <limits>

#include <nlohmann/json.hpp>

namespace quillor {

namespace {

using Json = nlohmann::json;

// Walks the CBOR item structure of `bytes` without recursion and says what is wrong with it,
// or nothing: exactly one complete item must fill the bytes, no length may run past the end,
// and nothing may nest deeper than `maxDepth`. The library's own decoder recurses once per
// level, so this runs first.
std::string CheckStructure(std::span<const uint8_t> bytes, int maxDepth) {
    struct Open {
        uint64_t remaining;  // items still to come, for a container of known length
        bool indefinite;     // ends at a break byte instead
    };
    std::vector<Open> open;
    size_t pos = 0;
    const size_t size = bytes.size();
    for (;;) {
        if (pos >= size) return "the bytes end in the middle of the record";
        const uint8_t initial = bytes[pos++];
        bool itemDone = false;
        if (initial == 0xFF) {
            if (open.empty() || !open.back().indefinite) return "a stray end marker";
            open.pop_back();
            itemDone = true;
        } else {
            const int major = initial >> 5;
            const int info = initial & 31;
            uint64_t arg = 0;
            bool indefinite = false;
            if (info < 24) {
                arg = static_cast<uint64_t>(info);
            } else if (info <= 27) {
                const size_t n = size_t{1} << (info - 24);
                if (size - pos < n) return "the bytes end in the middle of the record";
                for (size_t i = 0; i < n; ++i) arg = (arg << 8) | bytes[pos++];
            } else if (info == 31) {
                indefinite = true;
            } else {
                return "a reserved item code";
            }
            switch (major) {
                case 0:
                case 1:
                    if (indefinite) return "a number without a value";
                    itemDone = true;
                    break;
                case 2:
                case 3:
                    if (indefinite) {
                        if (static_cast<int>(open.size()) >= maxDepth) return "nested too deeply";
                        open.push_back({0, true});
                    } else {
                        if (arg > size - pos) return "the bytes end in the middle of the record";
                        pos += static_cast<size_t>(arg);
                        itemDone = true;
                    }
                    break;
                case 4:
                case 5: {
                    if (static_cast<int>(open.size()) >= maxDepth) {
                        return "nested deeper than " + std::to_string(maxDepth) + " levels";
                    }
                    if (indefinite) {
                        open.push_back({0, true});
                        break;
                    }
                    uint64_t items = arg;
                    if (major == 5) {
                        if (items > std::numeric_limits<uint64_t>::max() / 2) {
                            return "the bytes end in the middle of the record";
                        }
                        items *= 2;
                    }
                    // Every item takes at least one byte.
                    if (items > size - pos) return "the bytes end in the middle of the record";
                    if (items == 0) {
                        itemDone = true;
                    } else {
                        open.push_back({items, false});
                    }
                    break;
                }
                case 6:
                    return "a tagged item, which records never hold";
                default:  // 7: simple values and floats, whose bytes were read as `arg`
                    if (indefinite) return "a stray end marker";
                    itemDone = true;
                    break;
            }
        }
        // A finished item counts toward the container around it, which may finish in turn.
        while (itemDone) {
            if (open.empty()) {
                if (pos != size) return "bytes left over after the record";
                return {};
            }
            Open& top = open.back();
            if (top.indefinite) break;
            if (--top.remaining > 0) break;
            open.pop_back();
        }
    }
}

const char* KindOf(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null: return "an absent value";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "a whole number";
        case Json::value_t::number_float: return "a real number";
        case Json::value_t::string: return "a text";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "a map";
        case Json::value_t::binary: return "a byte string";
        case Json::value_t::discarded: break;
    }
    return "nothing";
}

// Reads `v` as an integer of type T; false with the reason when it is not one or does not fit.
template <class T>
bool IntegerOf(const Json& v, const char* kind, T& out, std::string& why) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
            why = std::to_string(u) + " is out of range for " + kind;
            return false;
        }
        out = static_cast<T>(u);
        return true;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            (i >= 0 && static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max()))) {
            why = std::to_string(i) + " is out of range for " + kind;
            return false;
        }
        out = static_cast<T>(i);
        return true;
    }
    why = std::string("expected ") + kind + ", found " + KindOf(v);
    return false;
}

template <class T>
const char* KindName();
template <> const char* KindName<uint8_t>() { return "unsigned 8-bit"; }
template <> const char* KindName<int16_t>() { return "signed 16-bit"; }
template <> const char* KindName<int32_t>() { return "signed 32-bit"; }
template <> const char* KindName<int64_t>() { return "signed 64-bit"; }

}  // namespace

struct RecordReader::State {
    std::string type;
    Json root;
    size_t next = 2;     // index of the next field in the array, after type and version
    size_t current = 0;  // number of the field being read, for messages
    std::string error;

    void Fail(std::string message) {
        if (error.empty()) error = "record " + type + ": " + std::move(message);
    }
    std::string FieldLabel() const { return "field " + std::to_string(current) + ": "; }

    // The next field, or nullptr after a failure (recorded here) or at the end of the fields.
    const Json* Next(const char* kind) {
        if (!error.empty()) return nullptr;
        current = next - 2;
        if (next >= root.size()) {
            Fail(FieldLabel() + "missing, expected " + kind);
            return nullptr;
        }
        return &root[next++];
    }

    template <class T>
    T Integer() {
        const char* kind = KindName<T>();
        const Json* v = Next(kind);
        if (v == nullptr) return T{};
        T out{};
        std::string why;
        if (!IntegerOf(*v, kind, out, why)) {
            Fail(FieldLabel() + why);
            return T{};
        }
        return out;
    }

    template <class T>
    std::optional<std::vector<T>> IntegerList() {
        const char* kind = KindName<T>();
        const Json* v = Next("a list");
        if (v == nullptr || v->is_null()) return std::nullopt;
        if (!v->is_array()) {
            Fail(FieldLabel() + "expected a list of " + kind + ", found " + KindOf(*v));
            return std::nullopt;
        }
        std::vector<T> out;
        out.reserve(v->size());
        for (size_t i = 0; i < v->size(); ++i) {
            T item{};
            std::string why;
            if (!IntegerOf((*v)[i], kind, item, why)) {
                Fail(FieldLabel() + "item " + std::to_string(i) + ": " + why);
                return std::nullopt;
            }
            out.push_back(item);
        }
        return out;
    }
};

RecordReader::RecordReader(std::span<const uint8_t> bytes, std::string_view type, int32_t version)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.type = std::string(type);
    if (std::string why = CheckStructure(bytes, kMaxDepth); !why.empty()) {
        s.Fail("not a record: " + why);
        return;
    }
    try {
        s.root = Json::from_cbor(bytes.begin(), bytes.end(), /*strict=*/true,
                                 /*allow_exceptions=*/false);
    } catch (const std::exception& e) {
        s.Fail(std::string("not a record: ") + e.what());
        return;
    }
    if (s.root.is_discarded()) {
        s.Fail("not a record: the bytes are not a valid encoding");
        return;
    }
    if (!s.root.is_array() || s.root.size() < 2 || !s.root[0].is_string()) {
        s.Fail("not a record: no type and version at the start");
        return;
    }
    const auto& storedType = s.root[0].get_ref<const std::string&>();
    if (storedType != type) {
        s.Fail("the file holds a record of type " + storedType);
        return;
    }
    int32_t storedVersion = 0;
    std::string why;
    if (!IntegerOf(s.root[1], "a version number", storedVersion, why)) {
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
    const Json* v = state_->Next("a boolean");
    if (v == nullptr) return false;
    if (!v->is_boolean()) {
        state_->Fail(state_->FieldLabel() + "expected a boolean, found " + KindOf(*v));
        return false;
    }
    return v->get<bool>();
}

float RecordReader::F32() {
    const Json* v = state_->Next("a real number");
    if (v == nullptr) return 0.0f;
    std::string why;
    if (!v->is_number_float()) {
        why = std::string("expected a real number, found ") + KindOf(*v);
    } else {
        const double d = v->get<double>();
        if (std::isnan(d) || std::isinf(d)) return static_cast<float>(d);
        if (std::fabs(d) <= std::numeric_limits<float>::max() &&
            static_cast<double>(static_cast<float>(d)) == d) {
            return static_cast<float>(d);
        }
        why = "a real number that single precision cannot hold exactly";
    }
    state_->Fail(state_->FieldLabel() + why);
    return 0.0f;
}

std::optional<std::string> RecordReader::Text() {
    const Json* v = state_->Next("a text");
    if (v == nullptr || v->is_null()) return std::nullopt;
    if (!v->is_string()) {
        state_->Fail(state_->FieldLabel() + "expected a text, found " + KindOf(*v));
        return std::nullopt;
    }
    return v->get<std::string>();
}

std::optional<std::vector<uint8_t>> RecordReader::U8List() { return state_->IntegerList<uint8_t>(); }
std::optional<std::vector<int16_t>> RecordReader::I16List() { return state_->IntegerList<int16_t>(); }
std::optional<std::vector<int32_t>> RecordReader::I32List() { return state_->IntegerList<int32_t>(); }

std::optional<std::vector<std::string>> RecordReader::TextList() {
    const Json* v = state_->Next("a list");
    if (v == nullptr || v->is_null()) return std::nullopt;
    if (!v->is_array()) {
        state_->Fail(state_->FieldLabel() + "expected a list of texts, found " + KindOf(*v));
        return std::nullopt;
    }
    std::vector<std::string> out;
    out.reserve(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
        const Json& item = (*v)[i];
        if (!item.is_string()) {
            state_->Fail(state_->FieldLabel() + "item " + std::to_string(i) + ": expected a text, found " +
                         KindOf(item));
            return std::nullopt;
        }
        out.push_back(item.get<std::string>());
    }
    return out;
}

Status RecordReader::Finish() {
    State& s = *state_;
    if (s.error.empty() && s.next < s.root.size()) {
        s.Fail(std::to_string(s.root.size() - s.next) + " fields left over after the " +
               std::to_string(s.next - 2) + " expected");
    }
    if (!s.error.empty()) return Status::Failure(s.error);
    return Status::Success();
}

bool RecordReader::Ok() const { return state_->error.empty(); }
const std::string& RecordReader::Error() const { return state_->error; }

}  // namespace quillor
