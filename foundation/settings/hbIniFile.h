#pragma once
// Reading and writing single keys of ini files: the settings file beside the program and
// the keys of the simulation-parameter file. Sections and keys match without regard to
// letter case; see misc::hbIniDocument for the layout and misc::hbPrivateProfile.h for how
// files are read and replaced. No function keeps state between calls.
//
// File names: every reader and WriteIniString first pass the name through
// MakeAbsoluteIniPath; WriteIniValue receives a name already made absolute.
// Numbers are written and read with the "C" conventions (a dot), whatever the locale.
#include <cstdint>

#include "foundation/hbAutoPointer.h"
#include "foundation/hbString.h"

namespace misc {

// True exactly when the key's integer value is 1; the default for a missing key.
bool ReadIniBool(const hbString& section, const hbString& key, bool defaultValue, const hbString& file);

// The key's integer value (decimal; text after the number ignored, no number: 0), or the
// default when the key is missing or empty.
int32_t ReadIniInt(const hbString& section, const hbString& key, int32_t defaultValue, const hbString& file);

// The key's value read with "%f", or the default when the key is missing or empty. A value
// that does not begin with a number throws hbmiscException 2579; text after the number is
// ignored ("1.5mm" reads 1.5).
float ReadIniFloat(const hbString& section, const hbString& key, float defaultValue, const hbString& file);

// The key's value, at most size - 1 characters, or the default when the key is missing.
// The application passes size 255.
hbString ReadIniString(const hbString& section, const hbString& key, const hbString& defaultValue,
                       const hbString& file, uint32_t size);

// Sets the key; true when the file was written.
bool WriteIniString(const hbString& section, const hbString& key, const hbString& value, const hbString& file);

// The value as "%d", written with WriteIniString; true when the file was written.
bool WriteIniInt(const hbString& section, const hbString& key, int32_t value, const hbString& file);

// The value as "%f" (six decimals: 0.5 is written 0.500000), written with WriteIniString;
// true when the file was written.
bool WriteIniFloat(const hbString& section, const hbString& key, float value, const hbString& file);

// A name without any "\" or "/" is joined to the current directory; a name with a separator
// is used as it is, with each "\" turned into "/". When the current directory cannot be
// read, a bare name is returned unchanged (and is then resolved by the system against it).
hbString MakeAbsoluteIniPath(const hbString& file);

// Creates a missing file as UTF-16LE holding only its byte-order mark (FF FE), then sets the
// key. An existing file keeps its encoding. True when the file was written.
bool WriteIniValue(const hbString& section, const hbString& key, const hbAutoPointer<hbString>& value,
                   const hbString& absoluteFile);

} // namespace misc
