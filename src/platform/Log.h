#pragma once
// The platform log for warnings. Nothing of it is shown to the player.

#include <string>
#include <vector>

namespace quillor {

class Log {
public:
    virtual ~Log() = default;
    virtual void Warning(const std::string& message) = 0;
};

// Writes warnings to standard error.
class StderrLog final : public Log {
public:
    void Warning(const std::string& message) override;
};

// Keeps warnings in memory, for tests and for tools that print them with their results.
class MemoryLog final : public Log {
public:
    void Warning(const std::string& message) override { warnings.push_back(message); }
    std::vector<std::string> warnings;
};

}  // namespace quillor
