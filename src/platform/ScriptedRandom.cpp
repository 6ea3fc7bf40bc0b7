/*
 * Plays back a list of draws in the order they were added. The Add methods append to script_, and
 * Int and Real take from it through one shared cursor, next_, so the calls must follow the
 * script's mix of kinds. A mismatch goes to Report, and the call still returns a number so that
 * the run can go on.
 */
#include "platform/ScriptedRandom.h"

#include <sstream>
#include <utility>

namespace quillor {

ScriptedRandom::ScriptedRandom(ErrorSink onError) : onError_(std::move(onError)) {}

ScriptedRandom& ScriptedRandom::Ints(std::initializer_list<int32_t> values) {
    for (int32_t v : values) AddInt(v);
    return *this;
}

ScriptedRandom& ScriptedRandom::Reals(std::initializer_list<float> values) {
    for (float v : values) AddReal(v);
    return *this;
}

ScriptedRandom& ScriptedRandom::AddInt(int32_t value) {
    script_.push_back({true, value, 0.0f});
    return *this;
}

ScriptedRandom& ScriptedRandom::AddReal(float value) {
    script_.push_back({false, 0, value});
    return *this;
}

int32_t ScriptedRandom::Int(int32_t lo, int32_t hiExcluded) {
    std::ostringstream call;
    call << "draw " << next_ + 1 << ": Int(" << lo << ", " << hiExcluded << ")";
    // The cursor stays put here, so Remaining() cannot underflow and later calls report the same
    // draw number.
    if (next_ >= script_.size()) {
        Report(call.str() + " is beyond the script");
        return lo;
    }
    // Taken before its kind is checked: a draw of the wrong kind is used up, and the next call
    // gets the one after it.
    const Draw draw = script_[next_++];
    if (!draw.isInt) {
        Report(call.str() + " met the scripted real " + std::to_string(draw.realValue));
        return lo;
    }
    // Reported but returned all the same: a scripted 100 met by Int(0, 100) gives the message and
    // then 100.
    if (draw.intValue < lo || draw.intValue >= hiExcluded) {
        Report(call.str() + " got " + std::to_string(draw.intValue) + ", outside [" +
               std::to_string(lo) + ", " + std::to_string(hiExcluded) + ")");
    }
    return draw.intValue;
}

float ScriptedRandom::Real(float lo, float hi) {
    std::ostringstream call;
    call << "draw " << next_ + 1 << ": Real(" << lo << ", " << hi << ")";
    if (next_ >= script_.size()) {
        Report(call.str() + " is beyond the script");
        return lo;
    }
    const Draw draw = script_[next_++];
    if (draw.isInt) {
        Report(call.str() + " met the scripted whole number " + std::to_string(draw.intValue));
        return lo;
    }
    // Here the upper end counts as inside: 1 passes for Real(0, 1).
    if (draw.realValue < lo || draw.realValue > hi) {
        std::ostringstream out;
        out << call.str() << " got " << draw.realValue << ", outside [" << lo << ", " << hi << "]";
        Report(out.str());
    }
    return draw.realValue;
}

void ScriptedRandom::ExpectFinished() {
    if (next_ < script_.size()) {
        // With five draws scripted and three taken, this reports 2 never taken, from draw 4.
        Report(std::to_string(script_.size() - next_) + " scripted draw(s) never taken, from draw " +
               std::to_string(next_ + 1));
    }
}

void ScriptedRandom::Report(const std::string& message) const {
    if (onError_) onError_(message);
}

}  // namespace quillor
