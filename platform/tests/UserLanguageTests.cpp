/*
 * Checks how locale names map to numeric language ids and which environment variable decides the
 * user's language.
 */
#include <gtest/gtest.h>

#include "platform/hbUserLanguage.h"
#include "platform/tests/TestFolder.h"

TEST(UserLanguage, LocaleNames) {
    // An unlisted region falls back to its language, as de_BE gives the 0x0407 of plain de, while
    // an unknown language gives 0.
    struct Case {
        const char* locale;
        uint16_t id;
    } cases[] = {
        {"de_DE.UTF-8", 0x0407}, {"de_CH.UTF-8", 0x0807}, {"de_BE.UTF-8", 0x0407}, {"de", 0x0407},
        {"en_US.UTF-8", 0x0409}, {"en_GB", 0x0809},       {"fr_CA.UTF-8@x", 0x0C0C}, {"pt", 0x0416},
        {"C", 0x0409},           {"POSIX", 0x0409},       {"C.UTF-8", 0x0409},     {"", 0x0409},
        {"xx_YY", 0},            {"ja_JP.eucJP", 0x0411},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::LanguageIdOfLocale(c.locale), c.id) << c.locale;
}

TEST(UserLanguage, EnvironmentPrecedence) {
    // The three scopes clear the variables for a known start. They also undo the plain setenv
    // calls below, because each restores the value it saved at construction.
    testsupport::EnvironmentScope all("LC_ALL", std::nullopt);
    testsupport::EnvironmentScope messages("LC_MESSAGES", std::nullopt);
    testsupport::EnvironmentScope lang("LANG", std::nullopt);
    EXPECT_EQ(platform::UserLanguageId(), 0x0409);
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(platform::UserLanguageId(), 0x040C);
    setenv("LC_MESSAGES", "it_IT.UTF-8", 1);
    EXPECT_EQ(platform::UserLanguageId(), 0x0410);
    // An empty LC_ALL counts as unset, so LC_MESSAGES still decides.
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(platform::UserLanguageId(), 0x0410);
    setenv("LC_ALL", "de_AT.UTF-8", 1);
    EXPECT_EQ(platform::UserLanguageId(), 0x0C07);
}
