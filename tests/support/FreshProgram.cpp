// Every test case starts as a fresh program: the class-wide flags as they are when the game starts.
// Linked into the test binaries of wildlife and the layers above it.
#include "wildlife/HuntBook.h"

#include <gtest/gtest.h>

namespace {

struct FreshProgram : ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { game::wildlife::HuntBook::NewProgram(); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProgram);
    return true;
}();

}  // namespace
