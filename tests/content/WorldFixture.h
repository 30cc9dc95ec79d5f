#pragma once
// One hunting ground per test process: building the whole landscape takes long enough that the
// read-only tests of a suite share it.
#include "EngineFixture.h"
#include "content/world/HuntingGround.h"

#include <filesystem>
#include <memory>

namespace testing_support {

struct SharedGround : ::testing::Test {
    static inline std::string dir;
    static inline std::unique_ptr<platform::Engine> engine;
    static inline content::HuntingGround* ground = nullptr;

    static void SetUpTestSuite() {
        dir = FreshDir("world");
        engine = std::make_unique<platform::Engine>(EngineTest::MakeOptions(dir));
        ground = &content::HuntingGround::Build(*engine);
    }
    static void TearDownTestSuite() {
        ground = nullptr;
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

/// A ground with few features, for tests of behaviour that does not need the whole forest.
inline content::GroundLayout SmallLayout() {
    content::GroundLayout l;
    l.trees = 12;
    l.rimTrees = 4;
    l.sideRocks = 3;
    l.groundRocks = 6;
    l.waterRocks = 2;
    l.flowerPatches = 4;
    l.buildNavMesh = false;
    return l;
}

}  // namespace testing_support
