#pragma once
// The user's language as a 16-bit language id of the kind resource libraries are keyed by
// (primary language in the low 10 bits, sublanguage above; 0 is neutral).
//
// The language comes from the locale that the environment selects for messages: the first
// non-empty one of LC_ALL, LC_MESSAGES and LANG. "C", "POSIX" or no setting at all mean
// English (United States), 0x0409. A locale of a known language and country gives that
// exact id (de_CH: 0x0807); a known language with another country gives the language's
// default id (de_BE: 0x0407); an unknown language gives 0.
#include <cstdint>
#include <string>

namespace platform {

// The id of a locale name such as "de_DE.UTF-8", "pt_BR", "fr" or "C".
uint16_t LanguageIdOfLocale(const std::string& locale);

// The id of the locale that the environment selects for messages now.
uint16_t UserLanguageId();

} // namespace platform
