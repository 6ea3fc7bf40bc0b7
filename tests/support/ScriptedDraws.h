#pragma once
// A scripted random source whose complaints are test failures: a draw outside its call's range,
// a draw beyond the script, and (when the helper goes out of scope) a scripted draw never taken.

#include <gtest/gtest.h>

#include "platform/ScriptedRandom.h"

namespace quillor::test {

class ScriptedDraws {
public:
    ScriptedDraws() : random_([](const std::string& message) { ADD_FAILURE() << message; }) {}
    ~ScriptedDraws() { random_.ExpectFinished(); }
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;

    ScriptedRandom& operator*() { return random_; }
    ScriptedRandom* operator->() { return &random_; }

private:
    ScriptedRandom random_;
};

}  // namespace quillor::test
