// The four club screens side by side on one layout: every caption they bind is a text of the
// shipped table, and each screen's object names are its own.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "ui/MerchScreen.h"
#include "ui/SponsorScreen.h"
#include "ui/TeamScreen.h"
#include "ui/TrainingScreen.h"

namespace quillor {
namespace {

class ClubScreens : public test::UiFixture {};

TEST_F(ClubScreens, BuildTogetherWithKnownCaptionsAndDistinctNames) {
    MerchScreen merch{layout, screens, router, labels, myTeam};
    SponsorScreen sponsor{layout, screens, router, labels, myTeam, *draws};
    TrainingScreen training{layout, screens, router, labels, myTeam, *draws};
    TeamScreen team{layout, screens, router, labels, myTeam, icons};
    EXPECT_TRUE(labels.UnknownKeys().empty()) << labels.UnknownKeys().front();

    for (const char* panel : {"merchUI", "sponsorUI", "sponsorOfferUI", "trainingUI", "teamUI"}) {
        SCOPED_TRACE(panel);
        for (LayoutHandle object : tree.Subtree(layout[panel])) {
            const std::string& name = tree.Get(object)->name;
            EXPECT_EQ(tree.FindAll(tree.Root(), name).size(), 1u) << name;
        }
    }
}

}  // namespace
}  // namespace quillor
