// Every picture the screens can show has its file.

#include "ui/parts/PictureCheck.h"

#include <gtest/gtest.h>

#include "career/Manager.h"
#include "support/GameFixture.h"

namespace quillor {
namespace {

class PictureCheckTest : public test::GameFixture {};

TEST_F(PictureCheckTest, EveryPictureKeyOfTheGamesLayoutHasItsFile) {
    Manager manager(platform, ShippedUiData(), ShippedWorld());
    EXPECT_EQ(MissingPictures(platform.layout, ShippedUiData()), std::vector<std::string>{});

    // A key without a file is named once, however many objects use it; so is one that
    // would reach outside the pictures folder.
    for (const char* key : {"no_such_picture", "no_such_picture", "../teams"}) {
        const LayoutHandle image = platform.layout.Create(platform.layout.Root(), LayoutKind::Image, "x");
        platform.layout.Get(image)->picture = key;
    }
    EXPECT_EQ(MissingPictures(platform.layout, ShippedUiData()),
              (std::vector<std::string>{"no_such_picture", "../teams"}));
}

}  // namespace
}  // namespace quillor
