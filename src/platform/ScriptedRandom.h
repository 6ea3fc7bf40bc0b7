#pragma once
// A random source that hands out exactly the draws a test lists, in order. Each draw is checked
// against the range of the call that takes it (which catches an inclusive "0 to 99" slipping to
// an excluded 100); a draw beyond the list and a listed draw never taken are reported too.
// Reports go to the error callback, so the platform layer stays free of any test framework.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/RandomSource.h"

namespace quillor {

class ScriptedRandom final : public RandomSource {
public:
    using ErrorSink = std::function<void(const std::string&)>;

    explicit ScriptedRandom(ErrorSink onError);

    // The script: whole-number and real draws, taken in the order they are added.
    ScriptedRandom& Ints(std::initializer_list<int32_t> values);
    ScriptedRandom& Reals(std::initializer_list<float> values);
    ScriptedRandom& AddInt(int32_t value);
    ScriptedRandom& AddReal(float value);

    int32_t Int(int32_t lo, int32_t hiExcluded) override;
    float Real(float lo, float hi) override;

    // Reports every scripted draw that was not taken; call at the end of a case.
    void ExpectFinished();
    std::size_t Remaining() const { return script_.size() - next_; }
    std::size_t Taken() const { return next_; }

private:
    struct Draw {
        bool isInt;
        int32_t intValue;
        float realValue;
    };

    void Report(const std::string& message) const;

    ErrorSink onError_;
    std::vector<Draw> script_;
    std::size_t next_ = 0;
};

}  // namespace quillor
