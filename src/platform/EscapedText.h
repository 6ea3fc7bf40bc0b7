#pragma once
// Texts from the store shown in a warning or a report: record names, team names, nicknames,
// values. They may hold anything (a damaged or edited save), so what is not plain readable
// text is escaped: control characters, bytes that are not part of valid UTF-8 and the
// backslash itself become \xNN (the backslash \\), and the result never breaks a line.
//
//     EscapedText("Ace")            -> Ace
//     EscapedText("a\nb\xff")       -> a\x0ab\xff
//     EscapedText("Спартак")        -> Спартак

#include <string>
#include <string_view>

namespace quillor {

std::string EscapedText(std::string_view text);

// The same between double quotes, for values whose ends matter ("" for the empty text).
std::string QuotedText(std::string_view text);

}  // namespace quillor
