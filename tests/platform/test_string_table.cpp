// The string table: exact and pattern rows, the fall-back to English, refused documents and the
// choice of language from the system's locales.
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::StringTable;

// The line breaks are written as &#10; because an XML parser turns a bare line break inside an
// attribute into a space. Two rows are uneven on purpose: one lacks its German, and the last has
// no brace in Spanish and two in German against one in English. Neither keeps the document from
// loading.
constexpr const char* kTable = R"(<Strings>
  <Language code="es" name="Español"/>
  <Language code="de" name="Deutsch"/>
  <Text en="PLAY" es="JUGAR" de="SPIELEN"/>
  <Text en="Deer" es="Ciervos" de="Rehe"/>
  <Text en="Only Spanish" es="Solo español"/>
  <Text en="HOLD&#10;BREATH" es="CONTENER&#10;RESPIRACIÓN" de="ATEM&#10;ANHALTEN"/>
  <Text en="Hunt {} deer" es="Caza {} ciervos" de="Erlege {} Rehe"/>
  <Text en="Hunt {} deer and {} stags" es="Caza {} ciervos y {} venados" de="Erlege {} Rehe und {} Hirsche"/>
  <Text en="Killed : {}" es="Abatidos: {}" de="Erlegt: {}"/>
  <Text en="Wrong {}" es="Mal" de="Falsch {} {}"/>
</Strings>)";

// Load answers with an empty string on success and with an error text otherwise. An assertion that
// fails in SetUp skips the test body, so the tests can count on the rows above being there.
struct StringTableTest : ::testing::Test {
    StringTable table;
    void SetUp() override { ASSERT_EQ(table.Load(kTable), ""); }
};

}  // namespace

TEST_F(StringTableTest, texts_are_shown_in_the_chosen_language_and_in_english_where_a_row_lacks_it) {
    struct Case {
        const char* language;
        const char* english;
        const char* shown;
    };
    // What a brace matched is looked up as a text itself: in "Killed : Deer" the piece "Deer" has
    // a row and becomes "Rehe", while the "3" of "Hunt 3 deer" has none and passes through as it
    // is.
    const Case cases[] = {
        {"en", "PLAY", "PLAY"},
        {"es", "PLAY", "JUGAR"},
        {"de", "PLAY", "SPIELEN"},
        {"es", "Only Spanish", "Solo español"},
        {"de", "Only Spanish", "Only Spanish"},  // no German: English
        {"de", "No row at all", "No row at all"},
        {"de", "", ""},
        {"es", "HOLD\nBREATH", "CONTENER\nRESPIRACIÓN"},
        {"es", "Hunt 3 deer", "Caza 3 ciervos"},
        {"de", "Hunt 3 deer and 2 stags", "Erlege 3 Rehe und 2 Hirsche"},  // the longer row wins
        {"de", "Killed : Deer", "Erlegt: Rehe"},                           // a piece with a row of its own
        {"es", "Hunt  deer", "Hunt  deer"},                                // a brace stands for a character at least
        {"es", "Wrong 1", "Wrong 1"},  // translations whose braces do not match are left out
        {"de", "Wrong 1", "Wrong 1"},
    };
    for (const Case& c : cases) {
        table.SetLanguage(c.language);
        EXPECT_EQ(table.Translate(c.english), c.shown) << c.language << ": " << c.english;
    }
    // Translate gives back the English when a row lacks the language, so its result alone can't
    // tell a missing translation from an equal one. Translates answers that, for the language it
    // is handed.
    EXPECT_TRUE(table.Translates("Hunt 12 deer", "de"));
    EXPECT_FALSE(table.Translates("Only Spanish", "de"));
}

TEST_F(StringTableTest, the_language_follows_the_first_preferred_locale_the_table_has_and_is_english_otherwise) {
    struct Case {
        std::vector<std::string> locales;
        const char* language;
    };
    // Only the part before "_", "-" or "." counts, in either case. The order of the list decides:
    // "fr_FR" has no match, so "es_ES" is taken. English counts as a language the table has, which
    // is why "en_GB" wins over the "de" after it.
    const Case cases[] = {
        {{"de_DE"}, "de"},       {{"es-419"}, "es"},   {{"fr_FR", "es_ES"}, "es"},
        {{"DE"}, "de"},          {{"de.UTF-8"}, "de"}, {{"fr", "it"}, "en"},
        {{"C"}, "en"},           {{}, "en"},           {{""}, "en"},
        {{"en_GB", "de"}, "en"},
    };
    for (const Case& c : cases) EXPECT_EQ(table.Match(c.locales), c.language) << ::testing::PrintToString(c.locales);
}

TEST_F(StringTableTest, an_unknown_language_chooses_english_and_a_change_is_seen_in_the_version) {
    auto before = table.version();
    table.SetLanguage("de");
    EXPECT_EQ(table.language(), "de");
    EXPECT_GT(table.version(), before);
    before = table.version();
    table.SetLanguage("de");
    EXPECT_EQ(table.version(), before) << "choosing the same language again changes nothing";
    // A code the table lacks does not leave the former choice, German, in place: it goes back to
    // English.
    table.SetLanguage("xx");
    EXPECT_EQ(table.language(), "en");
    // The document declares two languages. English is added in front of them, so the list has
    // three and the declared ones start at index 1.
    ASSERT_EQ(table.languages().size(), 3u);
    EXPECT_EQ(table.languages()[0].name, "English");
    EXPECT_EQ(table.languages()[1].name, "Español");
}

TEST_F(StringTableTest, a_document_that_cannot_be_read_as_a_table_is_refused_and_the_rows_stay) {
    // With Spanish chosen, "JUGAR" in the loop shows that both the rows and the chosen language
    // outlive a refused load; a table emptied before the new document was checked would answer
    // "PLAY".
    table.SetLanguage("es");
    // In order: broken XML, another root element, a row without its English, the same English
    // twice, two braces with nothing between them, a pattern that is a brace alone, and a language
    // without a name.
    const char* bad[] = {
        "not xml <",
        "<Other/>",
        R"(<Strings><Text es="JUGAR"/></Strings>)",
        R"(<Strings><Text en="A" es="a"/><Text en="A" es="b"/></Strings>)",
        R"(<Strings><Text en="{}{} x" es="{}{} x"/></Strings>)",
        R"(<Strings><Text en="{}" es="{}"/></Strings>)",
        R"(<Strings><Language code="fr"/></Strings>)",
    };
    for (const char* xml : bad) {
        EXPECT_NE(table.Load(xml), "") << xml;
        EXPECT_EQ(table.Translate("PLAY"), "JUGAR") << xml;
    }
}
