/*
 * Turns the locale named by the environment into a numeric language id through a fixed table.
 * UserLanguageId picks the variable and hands its value to LanguageIdOfLocale, which strips the
 * suffix and searches the table twice, first for the exact locale and then for the language alone.
 */
#include "platform/hbUserLanguage.h"

#include <cstdlib>

namespace platform {
namespace {

struct LocaleId {
    const char* name;  // language_COUNTRY
    uint16_t id;
};

// The first entry of each language holds its default id.
constexpr LocaleId kLocales[] = {
    {"en_US", 0x0409}, {"en_GB", 0x0809}, {"en_AU", 0x0C09}, {"en_CA", 0x1009}, {"en_NZ", 0x1409},
    {"en_IE", 0x1809}, {"en_ZA", 0x1C09}, {"en_IN", 0x4009}, {"de_DE", 0x0407}, {"de_CH", 0x0807},
    {"de_AT", 0x0C07}, {"de_LU", 0x1007}, {"de_LI", 0x1407}, {"fr_FR", 0x040C}, {"fr_BE", 0x080C},
    {"fr_CA", 0x0C0C}, {"fr_CH", 0x100C}, {"fr_LU", 0x140C}, {"it_IT", 0x0410}, {"it_CH", 0x0810},
    {"es_ES", 0x0C0A}, {"es_MX", 0x080A}, {"es_AR", 0x2C0A}, {"es_CO", 0x240A}, {"es_CL", 0x340A},
    {"pt_BR", 0x0416}, {"pt_PT", 0x0816}, {"nl_NL", 0x0413}, {"nl_BE", 0x0813}, {"sv_SE", 0x041D},
    {"sv_FI", 0x081D}, {"da_DK", 0x0406}, {"fi_FI", 0x040B}, {"nb_NO", 0x0414}, {"no_NO", 0x0414},
    {"nn_NO", 0x0814}, {"is_IS", 0x040F}, {"pl_PL", 0x0415}, {"cs_CZ", 0x0405}, {"sk_SK", 0x041B},
    {"hu_HU", 0x040E}, {"sl_SI", 0x0424}, {"hr_HR", 0x041A}, {"ro_RO", 0x0418}, {"bg_BG", 0x0402},
    {"ru_RU", 0x0419}, {"uk_UA", 0x0422}, {"el_GR", 0x0408}, {"tr_TR", 0x041F}, {"et_EE", 0x0425},
    {"lv_LV", 0x0426}, {"lt_LT", 0x0427}, {"ja_JP", 0x0411}, {"ko_KR", 0x0412}, {"zh_CN", 0x0804},
    {"zh_TW", 0x0404}, {"zh_HK", 0x0C04}, {"zh_SG", 0x1004}, {"he_IL", 0x040D}, {"ar_SA", 0x0401},
    {"th_TH", 0x041E}, {"vi_VN", 0x042A}, {"id_ID", 0x0421}, {"hi_IN", 0x0439},
};

constexpr uint16_t kEnglishUnitedStates = 0x0409;

} // namespace

uint16_t LanguageIdOfLocale(const std::string& locale) {
    // Drops the encoding and modifier, so "de_DE.UTF-8" and "de_DE@euro" both become "de_DE";
    // without either, npos keeps the whole string.
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX")
        return kEnglishUnitedStates;
    std::string language = name.substr(0, name.find('_'));
    for (const LocaleId& entry : kLocales) {
        if (name == entry.name)
            return entry.id;
    }
    // Runs only after the exact pass has failed, so the table's order decides here: "de" and
    // "de_BE" both reach de_DE, the first German row.
    for (const LocaleId& entry : kLocales) {
        // The underscore is part of the comparison so that a shorter code such as "e" cannot match
        // "en_US".
        if (std::string(entry.name).compare(0, language.size() + 1, language + "_") == 0)
            return entry.id;
    }
    return 0;
}

uint16_t UserLanguageId() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. The first non-empty one settles the result, even when
        // its language is unknown and gives 0.
        if (value && *value)
            return LanguageIdOfLocale(value);
    }
    return kEnglishUnitedStates;
}

} // namespace platform
