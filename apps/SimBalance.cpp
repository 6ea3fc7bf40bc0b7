/*
 * Runs many careers as child processes and sums up what they print. RunBalance makes one job per
 * strategy, difficulty and seed, and keeps up to the allowed number running through Spawn. It
 * collects each ended child with waitpid and files its JSON line under the job's group. When no
 * job is left, SummariseGroup turns each group into figures, which go out as JSON or through
 * BalanceTable. Results go to standard output, progress and errors to standard error. The signal
 * handlers share one flag with the loop, which looks at it before starting or awaiting careers.
 */
#include "SimBalance.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>
#include <thread>

#include "core/NumberFormat.h"
#include "platform/ScratchFolder.h"

namespace quillor {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Ordered = nlohmann::ordered_json;

// These sizes must match the arrays in the career's JSON line, and also the period keys written by
// SummariseGroup and the tier names in BalanceTable.
constexpr int kPeriods = 3;
constexpr int kTiers = 4;
constexpr int kStages = 3;
// The first title counts as early before this day.
constexpr int kEarlyTitle = 180;

// Plain digits only: no sign, no blanks. The limit of 19 digits keeps stoull within 64 bits, so it
// cannot throw.
std::optional<uint64_t> WholeNumberOf(const std::string& text) {
    if (text.empty() || text.size() > 19 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoull(text);
}

// The figures of one career, read from its JSON line.
struct Career {
    std::array<int64_t, kPeriods> played{};
    std::array<int64_t, kPeriods> won{};
    std::array<int64_t, kTiers> titles{};
    // Zero or less means no title was won; the days in stageDays follow the same rule for a stage
    // not reached.
    int64_t firstTitleDay = 0;
    std::array<int64_t, kStages> stageDays{};
    int64_t money = 0;
};

// Uses at() throughout, so a missing key or a short array throws instead of counting as zero.
Career Read(const Json& line) {
    Career c;
    const Json& career = line.at("career");
    for (int p = 0; p < kPeriods; ++p) {
        c.played[p] = career.at("periodPlayed").at(p).get<int64_t>();
        c.won[p] = career.at("periodWon").at(p).get<int64_t>();
    }
    for (int t = 0; t < kTiers; ++t) c.titles[t] = career.at("titlesByTier").at(t).get<int64_t>();
    c.firstTitleDay = career.at("firstTitleDay").get<int64_t>();
    for (int s = 0; s < kStages; ++s) c.stageDays[s] = career.at("stageDays").at(s).get<int64_t>();
    c.money = line.at("money").get<int64_t>();
    return c;
}

// Halves go away from zero: 2.25 to one decimal is 22.5, then 23, then 2.3.
double Rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// The median of whole numbers (the mean of the middle two for an even count).
double Median(std::vector<int64_t> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    if (values.size() % 2 == 1) return static_cast<double>(values[mid]);
    // Each value becomes a double before the sum, because two of the "never" marks from
    // SummariseGroup would overflow int64_t. For 1, 2, 4, 10 the result is (2 + 4) / 2 = 3.
    return (static_cast<double>(values[mid - 1]) + static_cast<double>(values[mid])) / 2;
}

// An empty list gives nulls, which Number prints as "-", so no figure is made up for a group
// without careers.
Ordered Spread(const std::vector<int64_t>& values) {
    if (values.empty()) return {{"median", nullptr}, {"min", nullptr}, {"max", nullptr}};
    return {{"median", Median(values)},
            {"min", *std::min_element(values.begin(), values.end())},
            {"max", *std::max_element(values.begin(), values.end())}};
}

std::string Percent(const Ordered& value) {
    if (value.is_null()) return "-";
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << value.get<double>();
    return out.str();
}

// A whole value is printed without decimals and another with one, so a median of 12.5 keeps its
// half. Percent differs in that it shows the decimal even for 50.0.
std::string Number(const Ordered& value) {
    if (value.is_null()) return "-";
    const double v = value.get<double>();
    if (v == std::floor(v)) return FormatGrouped(static_cast<int64_t>(v));
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << v;
    return out.str();
}

// --- Running the careers --------------------------------------------------------------------

struct Job {
    uint64_t seed = 0;
    // Index into the groups of RunBalance, which must not be reordered while jobs are open.
    std::size_t group = 0;
    fs::path folder;
};

// Starts one career as a child process writing to files in its folder; -1 when it could not.
pid_t Spawn(const BalanceOptions& options, const BalanceGroup& group, const Job& job) {
    // All strings are built before the fork, so the child has little left to do but open its files
    // and call execv. The path in self is used as given, since execv does not search PATH.
    std::vector<std::string> args = {options.self,
                                     "career",
                                     "--days",
                                     std::to_string(options.days),
                                     "--seed",
                                     std::to_string(job.seed),
                                     "--json",
                                     "--strategy",
                                     group.strategy,
                                     "--difficulty",
                                     group.difficulty,
                                     "--data-dir",
                                     (job.folder / "data").string()};
    if (!options.worldDir.empty()) {
        args.push_back("--world-dir");
        args.push_back(options.worldDir);
    }
    const std::string out = (job.folder / "out").string();
    const std::string err = (job.folder / "err").string();
    std::vector<char*> argv;
    // These pointers reach into args, so nothing may be added to args from here on. execv needs
    // the null at the end.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    // The parent leaves here with the child's id, or with -1 when fork failed; only the child,
    // which gets 0, goes on.
    if (pid != 0) return pid;
    // The child: its standard output and error go to the files, then it becomes the career.
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit ends the child without flushing stream buffers or running exit handlers copied from
    // the parent. The code 127 reaches RunBalance as a failed career.
    if (o < 0 || e < 0 || dup2(o, STDOUT_FILENO) < 0 || dup2(e, STDERR_FILENO) < 0) _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
}

// A file that cannot be opened reads as an empty string, which RunBalance then fails to parse as
// JSON.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Set by an interrupt (Ctrl-C) or a request to terminate: the lab stops its careers, removes
// its temporary folder and ends.
volatile sig_atomic_t stopRequested = 0;
// Does no more than set the flag, as little else is allowed inside a signal handler; the loop in
// RunBalance does the stopping.
void RequestStop(int) { stopRequested = 1; }

// Catches the two signals without restarting waits, so the wait for a career returns.
void CatchStops() {
    // Zeroed flags leave out SA_RESTART. That is what makes waitpid fail with EINTR and lets the
    // loop see the flag.
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void ShowProgress(std::size_t done, std::size_t total, std::size_t running) {
    // The return character writes over the previous line, and the trailing blanks cover what is
    // left when the new text is shorter.
    std::cerr << "\r" << done << " of " << total << " careers played, " << running
              << " running   " << std::flush;
}

}  // namespace

// Splits at commas and reads each part as one number or as a range: "1,4,7-9" gives 1, 4, 7, 8, 9.
// One bad part refuses the whole list. "-3" is read as a range with an empty start and refused
// too.
std::optional<std::vector<uint64_t>> ParseSeeds(const std::string& text) {
    std::vector<uint64_t> seeds;
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ',')) {
        const std::size_t dash = part.find('-');
        if (dash == std::string::npos) {
            const std::optional<uint64_t> seed = WholeNumberOf(part);
            if (!seed) return std::nullopt;
            seeds.push_back(*seed);
            continue;
        }
        // The order of the checks below matters: a backwards range is refused before the unsigned
        // subtraction could wrap. "1-1000" has a difference of 999 and passes, "1-1001" does not.
        const std::optional<uint64_t> from = WholeNumberOf(part.substr(0, dash));
        const std::optional<uint64_t> to = WholeNumberOf(part.substr(dash + 1));
        // A thousand careers is already a week of machine time.
        if (!from || !to || *to < *from || *to - *from >= 1000) return std::nullopt;
        // Both bounds have at most 19 digits, so s cannot wrap past the end of the range.
        for (uint64_t s = *from; s <= *to; ++s) seeds.push_back(s);
    }
    // getline yields no empty part after a final comma, so "1,2," has to be caught here.
    if (seeds.empty() || (!text.empty() && text.back() == ',')) return std::nullopt;
    return seeds;
}

Ordered SummariseGroup(const BalanceGroup& group) {
    std::vector<Career> careers;
    for (const Json& line : group.careers) careers.push_back(Read(line));
    // At least 1, so that the title means of an empty group come out as 0 instead of a division by
    // zero.
    const double n = static_cast<double>(std::max<std::size_t>(careers.size(), 1));

    Ordered won = Ordered::array();
    // Matches are pooled over the careers, not averaged per career: 1 won of 1 and 0 won of 3 give
    // 25.0, not 50. A period without matches becomes null.
    for (int p = 0; p < kPeriods; ++p) {
        int64_t played = 0;
        int64_t wins = 0;
        for (const Career& c : careers) {
            played += c.played[p];
            wins += c.won[p];
        }
        won.push_back(played == 0 ? Ordered(nullptr)
                                  : Ordered(Rounded(100.0 * static_cast<double>(wins) /
                                                        static_cast<double>(played), 1)));
    }
    Ordered byTier = Ordered::array();
    for (int t = 0; t < kTiers; ++t) {
        double sum = 0;
        for (const Career& c : careers) sum += static_cast<double>(c.titles[t]);
        byTier.push_back(Rounded(sum / n, 1));
    }
    std::vector<int64_t> totals;
    std::vector<int64_t> firstDays;  // never as the largest number, so it sorts last
    std::vector<int64_t> money;
    int64_t never = 0;
    int64_t early = 0;
    for (const Career& c : careers) {
        int64_t total = 0;
        for (int64_t t : c.titles) total += t;
        totals.push_back(total);
        money.push_back(c.money);
        if (c.firstTitleDay <= 0) {
            ++never;
            firstDays.push_back(std::numeric_limits<int64_t>::max());
        } else {
            firstDays.push_back(c.firstTitleDay);
            if (c.firstTitleDay < kEarlyTitle) ++early;
        }
    }
    // As soon as half the careers have no title the median is reported as null. For days 40, 200,
    // never, never the middle two are 200 and the largest int64_t, whose mean is about half that
    // largest number and so meets the threshold below.
    const double firstMedian = Median(firstDays);
    Ordered stages = Ordered::array();
    for (int s = 0; s < kStages; ++s) {
        double sum = 0;
        int64_t reached = 0;
        for (const Career& c : careers) {
            // The mean covers only careers that reached the stage, so a later stage can show an
            // earlier day. With stage 2 on days 100 and 300 and stage 3 on day 150 in one career
            // only, the means are 200 and 150; "reached" tells them apart.
            if (c.stageDays[s] <= 0) continue;
            sum += static_cast<double>(c.stageDays[s]);
            ++reached;
        }
        stages.push_back({{"stage", s + 1},
                          {"meanDay", reached == 0 ? Ordered(nullptr) : Ordered(Rounded(sum / reached, 0))},
                          {"reached", reached}});
    }
    Ordered perSeed = Ordered::array();
    for (const Json& line : group.careers) {
        const Json& c = line.at("career");
        perSeed.push_back({{"seed", line.value("seed", 0)},
                           {"periodPlayed", c.at("periodPlayed")},
                           {"periodWon", c.at("periodWon")},
                           {"titlesByTier", c.at("titlesByTier")},
                           {"firstTitleDay", c.at("firstTitleDay")},
                           {"stageDays", c.at("stageDays")},
                           {"money", line.at("money")}});
    }
    // BalanceTable looks these keys up by name, so a renamed key must change there too. The
    // ordered JSON type prints them in the order written here.
    return {{"strategy", group.strategy},
            {"difficulty", group.difficulty},
            {"careers", careers.size()},
            {"wonPercent", {{"year1", won[0]}, {"years2to5", won[1]}, {"years6to10", won[2]}}},
            {"titles", {{"byTierMean", byTier}, {"total", Spread(totals)}}},
            {"firstTitleDay",
             {{"median", firstMedian >= static_cast<double>(std::numeric_limits<int64_t>::max() / 2)
                             ? Ordered(nullptr)
                             : Ordered(firstMedian)},
              {"never", never},
              {"before180", early}}},
            {"stageDays", stages},
            {"money", Spread(money)},
            {"perCareer", perSeed}};
}

std::string BalanceTable(const std::vector<Ordered>& summaries) {
    // The order follows the index in titlesByTier, and there must be kTiers names.
    static const char* const kTierNames[] = {"Major level", "tier 1", "tier 2", "online"};
    std::ostringstream out;
    for (const Ordered& g : summaries) {
        const Ordered& won = g.at("wonPercent");
        const Ordered& titles = g.at("titles");
        const Ordered& first = g.at("firstTitleDay");
        const Ordered& money = g.at("money");
        out << g.at("strategy").get<std::string>() << ", " << g.at("difficulty").get<std::string>()
            << ": " << g.at("careers").get<std::size_t>() << " careers\n";
        out << "  won %            year 1 " << Percent(won.at("year1")) << ", years 2-5 "
            << Percent(won.at("years2to5")) << ", years 6-10 " << Percent(won.at("years6to10"))
            << '\n';
        out << "  titles (mean)    ";
        for (int t = 0; t < kTiers; ++t) {
            out << (t ? ", " : "") << kTierNames[t] << ' ' << Number(titles.at("byTierMean").at(t));
        }
        const Ordered& total = titles.at("total");
        out << "; in all " << Number(total.at("median")) << " (" << Number(total.at("min")) << "-"
            << Number(total.at("max")) << ")\n";
        // The 180 is spelled out here and in the key "before180", so both go with a change of
        // kEarlyTitle.
        out << "  first title      "
            << (first.at("median").is_null() ? std::string("never (median)")
                                             : "median day " + Number(first.at("median")))
            << "; " << first.at("before180").get<int64_t>() << " before day 180, "
            << first.at("never").get<int64_t>() << " never\n";
        out << "  stage reached    ";
        for (const Ordered& s : g.at("stageDays")) {
            out << (s.at("stage").get<int>() > 1 ? ", " : "") << s.at("stage").get<int>() << ": "
                << (s.at("meanDay").is_null() ? std::string("never") : "day " + Number(s.at("meanDay")))
                << " (" << s.at("reached").get<int64_t>() << ")";
        }
        out << '\n';
        // The cast drops the half that a median of an even count can have.
        out << "  money at end     median "
            << (money.at("median").is_null()
                    ? std::string("-")
                    : FormatMoney(static_cast<int64_t>(money.at("median").get<double>())))
            << " (" << Number(money.at("min")) << " - " << Number(money.at("max")) << ")\n";
    }
    return out.str();
}

int RunBalance(const BalanceOptions& options) {
    std::vector<BalanceGroup> groups;
    for (const std::string& strategy : options.strategies) {
        for (const std::string& difficulty : options.difficulties) {
            groups.push_back({strategy, difficulty, {}});
        }
    }
    ScratchFolder scratch("quillor-balance-");
    if (scratch.Path().empty()) {
        std::cerr << "quillor-sim balance: no temporary folder could be made\n";
        return 1;
    }
    std::vector<Job> pending;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (const uint64_t seed : options.seeds) {
            // The group number in the folder name keeps the same seed apart between groups: seed 7
            // uses "0-7" and "1-7".
            Job job{seed, g, scratch.Path() / (std::to_string(g) + "-" + std::to_string(seed))};
            pending.push_back(std::move(job));
        }
    }
    const std::size_t total = pending.size();
    // hardware_concurrency may return 0 when the number is not known; at least one career must be
    // allowed to run.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t jobs = options.jobs > 0 ? static_cast<std::size_t>(options.jobs) : cores;
    // Progress is shown only on a terminal, so a log file is not filled with rewritten lines.
    const bool progress = isatty(STDERR_FILENO) == 1;
    std::map<pid_t, Job> running;
    std::size_t next = 0;
    std::size_t done = 0;
    int status = 0;
    CatchStops();
    while (next < pending.size() || !running.empty()) {
        if (stopRequested != 0) {
            // All careers are told to stop before the first is waited for, so they wind down side
            // by side. Either signal ends with 130, and no summary is printed.
            for (const auto& [pid, job] : running) kill(pid, SIGTERM);
            for (const auto& [pid, job] : running) waitpid(pid, nullptr, 0);
            if (progress) std::cerr << '\n';
            std::cerr << "quillor-sim balance: stopped after " << done << " of " << total
                      << " careers\n";
            return 130;
        }
        while (next < pending.size() && running.size() < jobs) {
            // next moves on before the start is tried, so a career that could not be started is
            // reported once and not tried again.
            Job& job = pending[next++];
            std::error_code ec;
            fs::create_directories(job.folder, ec);
            const pid_t pid = Spawn(options, groups[job.group], job);
            if (pid < 0) {
                std::cerr << "quillor-sim balance: could not start a career: " << std::strerror(errno) << '\n';
                status = 1;
                continue;
            }
            running.emplace(pid, job);
        }
        if (progress) ShowProgress(done, total, running.size());
        int exit = 0;
        const pid_t ended = waitpid(-1, &exit, 0);
        // An interrupted wait goes back to the top, where the stop flag is checked. Any other
        // failure ends the loop, as when no career could be started and there is no child to wait
        // for.
        if (ended < 0) {
            if (errno == EINTR) continue;
            break;
        }
        const auto found = running.find(ended);
        if (found == running.end()) continue;
        // A copy, because the entry it comes from is erased on the next line.
        const Job job = found->second;
        running.erase(found);
        ++done;
        const BalanceGroup& group = groups[job.group];
        const std::string out = ReadFile(job.folder / "out");
        // A career ended by a signal fails here just like one with a non-zero exit code.
        const bool ok = WIFEXITED(exit) && WEXITSTATUS(exit) == 0;
        try {
            // Throwing the child's error text sends a failed career down the same path as output
            // that is not valid JSON: it is named, the status becomes 1 and the others go on.
            if (!ok) throw std::runtime_error(ReadFile(job.folder / "err"));
            Json line = Json::parse(out);
            // The career's own line has no seed; the sort below and the per-career list need it.
            line["seed"] = job.seed;
            groups[job.group].careers.push_back(std::move(line));
        } catch (const std::exception& e) {
            if (progress) std::cerr << '\n';
            std::cerr << "quillor-sim balance: the career of seed " << job.seed << " ("
                      << group.strategy << ", " << group.difficulty << ") did not end: " << e.what()
                      << '\n';
            status = 1;
        }
        std::error_code ec;
        // Removed at once, after both files were read, so that finished careers do not pile up on
        // the disk. The error code form does not throw.
        fs::remove_all(job.folder, ec);
    }
    if (progress) {
        ShowProgress(done, total, 0);
        std::cerr << '\n';
    }
    std::vector<Ordered> summaries;
    for (BalanceGroup& group : groups) {
        // Careers end in no fixed order; sorting by seed makes the list independent of the timing.
        std::sort(group.careers.begin(), group.careers.end(),
                  [](const Json& a, const Json& b) { return a.at("seed") < b.at("seed"); });
        summaries.push_back(SummariseGroup(group));
    }
    if (options.json) {
        Ordered out = {{"days", options.days}, {"seeds", options.seeds}, {"groups", summaries}};
        std::cout << out.dump() << '\n';
    } else {
        std::cout << "Balance lab: " << options.seeds.size() << " seeds, " << options.days
                  << " days each\n"
                  << BalanceTable(summaries);
    }
    // The summary is printed even when the status is 1, and then covers only the careers that
    // ended well.
    return status;
}

}  // namespace quillor
