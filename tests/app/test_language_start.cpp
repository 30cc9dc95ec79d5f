// The language of the first start comes from the system's preferred locales (--locale headless) and
// is stored; later starts keep it whatever the locale says, and an unknown locale starts in English.
#include "EngineFixture.h"
#include "RunGame.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::FreshDir;
using testing_support::RunGame;

namespace {

struct LanguageStart : ::testing::Test {
    std::string dir = FreshDir("language");
    ~LanguageStart() override { std::filesystem::remove_all(dir); }

    static constexpr const char* kMenu =
        "set pref int PheliDafa 2\n"
        "wait until scene Main 30\n"
        "wait 1\n"
        "print pref Language\n"
        "print texts\n";
    /// What the menu's play button reads, as `print texts` shows it.
    static std::string Play(const testing_support::GameRun& run) { return run.Value("text play_to_levelsLabel"); }
};

}  // namespace

TEST_F(LanguageStart, the_first_start_takes_the_systems_language_and_later_starts_keep_it) {
    auto first = RunGame(dir, kMenu, "--locale fr_FR,de_DE");
    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_EQ(first.Value("Language"), "de") << "French is not in the table; German is the next preferred";
    EXPECT_EQ(Play(first), "SPIELEN");

    auto later = RunGame(dir, kMenu, "--locale es_ES");
    ASSERT_EQ(later.status, 0) << later.out;
    EXPECT_EQ(later.Value("Language"), "de");
    EXPECT_EQ(Play(later), "SPIELEN");
}

TEST_F(LanguageStart, a_locale_the_table_lacks_or_none_starts_in_english) {
    for (const char* args : {"--locale fr_FR", ""}) {
        std::string d = dir + (*args ? "fr/" : "none/");
        auto run = RunGame(d, kMenu, args);
        ASSERT_EQ(run.status, 0) << args << "\n" << run.out;
        EXPECT_EQ(run.Value("Language"), "en") << args;
        EXPECT_EQ(Play(run), "PLAY") << args;
    }
}

TEST_F(LanguageStart, a_locale_list_that_is_not_plain_locale_names_is_refused) {
    for (const char* bad : {"--locale ''", "--locale 'de;rm -rf'", "--locale de,,es"}) {
        auto run = RunGame(dir, "", bad);
        EXPECT_EQ(run.status, 2) << bad;
    }
}
