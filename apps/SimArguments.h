#pragma once
// The command line of quillor-sim as a person at a terminal meets it: the checks of whole-number
// options, the one-line message for arguments the tool cannot take, and the club names closest
// to one it does not know.

#include <cstdint>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace quillor {

// A whole number from lo to hi written in plain digits (a leading minus only when lo is
// negative): "--days: -3 is not a whole number from 0 to 3600". A CLI11 range check would name
// the bound of a double instead, and an unsigned option would take "-3" and wrap it.
CLI::Validator WholeNumber(int64_t lo, uint64_t hi);

// After a failed parse: help asked for is printed (exit 0); anything else is one line on
// standard error naming the fault (an unknown command is named with the commands there are)
// and exit code 2.
int ReportArguments(const CLI::App& app, const CLI::ParseError& error, int argc,
                    const char* const* argv);

// Up to `count` of `names` closest to `wanted`: fewest letters to change (capitals aside), then
// in the given order.
std::vector<std::string> ClosestNames(const std::string& wanted, const std::vector<std::string>& names,
                                      std::size_t count);

}  // namespace quillor
