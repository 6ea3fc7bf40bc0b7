/*
 * Checks and explains the command line with CLI11. WholeNumber builds a validator that hands back
 * an empty string to accept a value and a message to refuse it. After a failed parse,
 * ReportArguments lets CLI11 print help that was asked for, or writes one line, wording a missing
 * or mistyped command itself from the commands the app lists. ClosestNames ranks names by Distance
 * on lower-cased copies. Nothing is kept between calls.
 */
#include "SimArguments.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <utility>

namespace quillor {

namespace {

std::string Lower(const std::string& text) {
    std::string lower = text;
    // The cast matters: tolower is undefined for a negative value, which a plain char may hold.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Letters to insert, delete or replace to turn a into b.
std::size_t Distance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Only one row of the table is kept, so the value up and to the left is held here before
        // it is overwritten. For "cat" and "cut" the rows run 0 1 2 3, 1 0 1 2, 2 1 1 2 and 3 2 2
        // 1: distance 1.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The commands the tool shows in its help, by name.
std::vector<std::string> CommandNames(const CLI::App& app) {
    std::vector<std::string> names;
    for (const CLI::App* command : app.get_subcommands([](const CLI::App* c) {
             return !c->get_group().empty();
         })) {
        names.push_back(command->get_name());
    }
    return names;
}

std::string Joined(const std::vector<std::string>& names, const char* last) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Three names a, b, c with " or " give "a, b or c"; a single name gets no separator.
        if (i > 0) text += i + 1 == names.size() ? last : ", ";
        text += names[i];
    }
    return text;
}

}  // namespace

CLI::Validator WholeNumber(int64_t lo, uint64_t hi) {
    const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, range](std::string& value) -> std::string {
            const std::string bad = value + " is not a whole number from " + range;
            const bool negative = !value.empty() && value[0] == '-';
            const std::string digits = negative ? value.substr(1) : value;
            // Nineteen digits at most always fit in 64 unsigned bits, so stoull below cannot
            // throw.
            if (digits.empty() || digits.size() > 19 ||
                !std::all_of(digits.begin(), digits.end(),
                             [](char c) { return c >= '0' && c <= '9'; })) {
                return bad;
            }
            const uint64_t magnitude = std::stoull(digits);
            if (negative) {
                // Negating lo + 1 and adding the 1 back unsigned avoids overflow at the lowest
                // int64_t. For lo = -5 this gives 4 + 1 = 5, so "-5" passes and "-6" does not.
                if (lo >= 0 || magnitude > static_cast<uint64_t>(-(lo + 1)) + 1) return bad;
            } else if (magnitude > hi || (lo > 0 && magnitude < static_cast<uint64_t>(lo))) {
                return bad;
            }
            return {};
        },
        "WHOLE NUMBER " + range);
}

int ReportArguments(const CLI::App& app, const CLI::ParseError& error, int argc,
                    const char* const* argv) {
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(error);
    const std::vector<std::string> commands = CommandNames(app);
    // Once a command was recognised the fault lies in its own options, and CLI11's message is
    // kept.
    const bool commandGiven = std::any_of(commands.begin(), commands.end(), [&](const std::string& c) {
        return app.get_subcommand(c)->parsed();
    });
    std::string message = error.what();
    if (!commandGiven) {
        const std::string first = argc > 1 ? argv[1] : "";
        // A first word with a dash is an option, not a mistyped command.
        if (!first.empty() && first[0] != '-' &&
            std::find(commands.begin(), commands.end(), first) == commands.end()) {
            message = "unknown command \"" + first + "\"; the commands are " +
                      Joined(commands, " and ");
        } else if (error.get_name() == "RequiredError" &&
                   message.find("subcommand") != std::string::npos) {
            message = "a command is needed: " + Joined(commands, " or ");
        }
    }
    std::cerr << "quillor-sim: " << message << " (see quillor-sim --help)\n";
    return 2;
}

std::vector<std::string> ClosestNames(const std::string& wanted, const std::vector<std::string>& names,
                                      std::size_t count) {
    const std::string key = Lower(wanted);
    std::vector<std::pair<std::size_t, std::size_t>> ranked;  // distance, index
    for (std::size_t i = 0; i < names.size(); ++i) ranked.emplace_back(Distance(key, Lower(names[i])), i);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> closest;
    for (std::size_t i = 0; i < ranked.size() && i < count; ++i) closest.push_back(names[ranked[i].second]);
    return closest;
}

}  // namespace quillor
