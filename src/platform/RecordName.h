#pragma once
// The name of a record, kept as its parts (fixed words, decimal numbers, team names and
// nicknames), and the one mapping from a name to the text the record is stored under (the
// key of its row in the save database, and the stem of its file when records are exported
// one per file).
//
//     RecordName{"tournament", 12, "group", 3}   -> "tournament.12.group.3"   (.bin as a file)
//     RecordName{0, "Ace1", 23}                  -> "0._41ce1.23"
//
// Why not the plain join ("tournament12group3")? It is ambiguous: slot 0 + "ace1" + match 23
// and slot 0 + "ace12" + match 3 both join to "0ace123". And team names and nicknames can hold
// anything: capitals (some file systems ignore case, so "Ace" and "ace" would share a file),
// "/", "..", NUL, control characters, a leading dot, thousands of characters.
//
// The stored text, built by Text() (FileName() is the same with ".bin" appended):
//   - A number part is its decimal digits, '-' in front when negative, no leading zeros.
//   - A text part keeps the bytes a-z and 0-9 and writes every other byte as '_' followed by
//     two lower-case hex digits ("Ace" -> "_41ce", "a/b" -> "a_2fb"). A digit as the first
//     byte is escaped too ("12" -> "_312"), so a text part never starts with a digit or '-'
//     and a number part always does: the text "12" and the number 12 stay apart. The empty
//     text is "_" (an escape always has two hex digits after '_', so no other text gives it).
//   - The parts are joined with '.', which no encoded part contains. The name without parts
//     is "-", which no part list gives.
//   - If the result is longer than kMaxStem bytes, it is cut to a readable prefix followed
//     by '~' and the SHA-256 of the whole uncut result in hex (64 digits).
//
// Why different names never share a row or a file: each encoded part can be decoded back (escapes are
// fixed-length, the first byte tells number from text), and splitting at '.' gives back the
// list of encoded parts, so the uncut form is one-to-one. Uncut forms never contain '~', cut
// forms always do, so a cut name never equals an uncut one; two cut names are equal only if
// the SHA-256 of two different uncut forms were equal, a collision nobody can produce.
//
// FromText() reads an uncut stored text back into its parts, so a scan of the stored records
// can tell what each one is; a cut text cannot be read back.
//
// Why nothing leaves the folder when records are files: the file name holds only a-z, 0-9, '_', '-', '.', '~'; it
// never starts with '.', never holds "..", '/', '\' or control bytes, and is at most
// kMaxStem + 4 bytes, well below the usual 255-byte limit even with a temporary suffix.

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quillor {

class RecordName {
public:
    // One part: a text (word, team name, nickname) or a whole number.
    class Part {
    public:
        Part(const char* text) : text_(text) {}
        Part(std::string_view text) : text_(text) {}
        Part(const std::string& text) : text_(text) {}
        // Any whole-number type but bool and the character types.
        template <std::integral T>
            requires(!std::same_as<T, bool> && !std::same_as<T, char> &&
                     !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> &&
                     !std::same_as<T, char16_t> && !std::same_as<T, char32_t>)
        Part(T number) : text_(std::to_string(number)), number_(true) {}

        bool IsNumber() const { return number_; }
        // The text, or the number's decimal digits.
        const std::string& Text() const { return text_; }

        bool operator==(const Part&) const = default;

    private:
        std::string text_;
        bool number_ = false;
    };

    // Longest file name stem before it is cut and hashed.
    static constexpr std::size_t kMaxStem = 160;

    // Building a name: all parts at once, or part by part.
    RecordName() = default;
    RecordName(std::initializer_list<Part> parts) : parts_(parts) {}
    RecordName& Add(Part part);

    // The text the record is stored under, and the file name of the record exported as a
    // file (see the mapping above).
    std::string Text() const;
    std::string FileName() const;
    // The parts of a stored text; nothing when the text is cut or not one Text() gives.
    static std::optional<RecordName> FromText(std::string_view text);

    // The name as a person reads it in a warning: the parts as they are, joined with '.',
    // raw bytes and control characters escaped (see EscapedText).
    std::string Readable() const;

    // The plain join of the parts, as the records themselves mention other records
    // ("tournament12group3"). Ambiguous, so never used to find a file.
    std::string Joined() const;

    const std::vector<Part>& Parts() const { return parts_; }
    bool operator==(const RecordName&) const = default;

private:
    std::vector<Part> parts_;
};

}  // namespace quillor
