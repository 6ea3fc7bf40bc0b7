#include "platform/FolderLock.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace quillor {
namespace {

// A second hold on a folder is refused at once, saying why; once the first is let go, the
// folder can be taken again. (Two processes: the career tests run two quillor-sim.)
TEST(FolderLock, ASecondHoldIsRefusedUntilTheFirstIsLetGo) {
    test::TempFolder folder;
    auto first = FolderLock::Acquire(folder.Path());
    ASSERT_TRUE(first.Ok()) << first.error;
    auto second = FolderLock::Acquire(folder.Path());
    ASSERT_FALSE(second.Ok());
    EXPECT_NE(second.error.find("in use by another running Quillor"), std::string::npos) << second.error;
    EXPECT_NE(second.error.find(folder.Path().string()), std::string::npos) << second.error;
    first.value->reset();
    EXPECT_TRUE(FolderLock::Acquire(folder.Path()).Ok());
}

TEST(FolderLock, AFolderThatIsNotThereIsAnError) {
    test::TempFolder folder;
    auto lock = FolderLock::Acquire(folder.Path() / "missing");
    EXPECT_FALSE(lock.Ok());
    EXPECT_NE(lock.error.find("missing"), std::string::npos) << lock.error;
}

}  // namespace
}  // namespace quillor
