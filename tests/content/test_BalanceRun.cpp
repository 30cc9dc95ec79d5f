// A few of the balance runs in the suite: the first, a middle and the last level of both series on two
// seeds with each series' starting gun, won by the scripted aim at the heart.
#include "EngineFixture.h"

#include "content/hunt/BalanceRun.h"
#include "data/GameConstants.h"

#include <filesystem>

using content::hunt::BalanceCase;
using content::hunt::BalanceResult;
using testing_support::FreshDir;

namespace {

struct RunCase {
    const char* series;
    int level;
    const char* gun;
    int targets;  ///< the level's target animals
};

struct BalanceRuns : ::testing::TestWithParam<RunCase> {};

}  // namespace

TEST_P(BalanceRuns, the_scripted_aim_wins_the_level_on_each_seed_mostly_by_vital_shots) {
    const RunCase& k = GetParam();
    for (unsigned seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::string dir = FreshDir("balance");
        BalanceResult r = content::hunt::PlayBalanceRun({k.series, k.level, seed, k.gun}, dir);
        std::filesystem::remove_all(dir);
        EXPECT_EQ(r.outcome, "won");
        EXPECT_GE(r.shots, k.targets) << "one shot a target at the least";
        int vital = r.hits["Heart"] + r.hits["Lung"];
        EXPECT_GE(vital * 2, k.targets) << "aimed at the heart, at least half the kills are vital shots";
        EXPECT_GT(r.seconds, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BalanceRuns,
                         ::testing::Values(RunCase{"rifle", 1, "MK 11", 2}, RunCase{"rifle", 7, "MK 11", 7},
                                           RunCase{"rifle", 14, "MK 11", 13}, RunCase{"shotgun", 1, "AK 47", 3},
                                           RunCase{"shotgun", 7, "AK 47", 12}, RunCase{"shotgun", 14, "AK 47", 22}),
                         [](const auto& info) {
                             return std::string(info.param.series) + "_level_" + std::to_string(info.param.level);
                         });
