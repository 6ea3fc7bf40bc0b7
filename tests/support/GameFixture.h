#pragma once
// The fixture of the interface's, the controller's and the front end's tests: the headless
// platform and shipped world of WorldFixture, with every class-wide value of the game put back
// to its start value before and after a case (ResetClassWideState, as a new career in the
// same process does), and the shipped interface data.

#include "support/ShippedData.h"
#include "support/WorldFixture.h"
#include "ui/framework/ClassWideState.h"
#include "ui/framework/UiData.h"

namespace quillor::test {

class GameFixture : public WorldFixture {
protected:
    GameFixture() { ResetClassWideState(); }

    void TearDown() override {
        WorldFixture::TearDown();
        ResetClassWideState();
    }

    static const UiData& ShippedUiData() { return test::ShippedUiData(); }
};

}  // namespace quillor::test
