#pragma once
// quillor-sim balance: the balance lab. Plays whole careers headless, one separate process of
// `quillor-sim career` per career and as many at a time as asked, and sums them up per
// strategy and difficulty: matches won by period of the calendar, titles by tier, the day of
// the first title, the days the stages were reached and the money at the end.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace quillor {

struct BalanceOptions {
    std::vector<uint64_t> seeds;
    int days = 3600;
    std::vector<std::string> strategies;    // "autopilot", "thoughtful"
    std::vector<std::string> difficulties;  // "normal", "hard", "elite"
    int jobs = 0;                           // careers at a time; 0: one per core
    bool json = false;
    std::string worldDir;
    std::string self;  // the quillor-sim to run the careers with
};

// "1-10", "3", "1,4,7-9": the seeds in the order written; nothing for a list it cannot read
// (a bound that is not a whole number, a range running backwards, an empty list).
std::optional<std::vector<uint64_t>> ParseSeeds(const std::string& text);

// The careers of one strategy and difficulty, summed up. Every career is the JSON line of
// `quillor-sim career --json`.
struct BalanceGroup {
    std::string strategy;
    std::string difficulty;
    std::vector<nlohmann::json> careers;
};
nlohmann::ordered_json SummariseGroup(const BalanceGroup& group);
// The summaries as a person reads them: one block of lines per group.
std::string BalanceTable(const std::vector<nlohmann::ordered_json>& summaries);

// Plays the careers and prints the table or, with --json, one JSON object. Exit code 0 when
// every career ended, 1 when one did not (it is named on standard error with its message).
int RunBalance(const BalanceOptions& options);

}  // namespace quillor
