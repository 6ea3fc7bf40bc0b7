// The screenshot tour's career reaches every state without a window, in every language.

#include "career/TourScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameFixture.h"

namespace quillor {
namespace {

class TourScriptTest : public test::GameFixture {};

TEST_F(TourScriptTest, InEveryLanguageItReachesEveryStateInOrder) {
    for (const Language language : {Language::English, Language::Russian, Language::German}) {
        SCOPED_TRACE(static_cast<int>(language));
        TourScript script(ShippedWorld(), ShippedUiData(), dataFolder.Path(), language);
        std::vector<std::string> reached;
        const bool done = script.Run([&](const std::string& state) {
            reached.push_back(state);
            // Each state is photographed in the language the career was started in.
            EXPECT_EQ(TranslateObject::language, language) << state;
        });
        EXPECT_TRUE(done) << script.Problem();
        EXPECT_EQ(reached, TourScript::StateNames());
    }
}

}  // namespace
}  // namespace quillor
