#pragma once
#include <string>
#include <string_view>

// Language ids 0..54 index the text arrays of "MultiLanguage.plist"; they follow the
// alphabetical order of the device language codes.
constexpr int kLanguageCount = 55;
constexpr int kEnglishLanguageID = 13;

// The code of a language id ("de" for 10); empty outside 0..54.
std::string_view languageCodeOf(int id);
// The id of a device language code, 13 for a code not in the table.
int languageIdForCode(std::string_view code);
// The id of the host's current device language (asked afresh).
int deviceLanguageID();

// Device language, overridden by the language picked in the game.
void resolveLanguage();

// The text of `key` in the current language. Loads the file afresh for every lookup. A key
// missing from the file, or an array shorter than the id, gives the English text, else "",
// and a log line.
std::string WuxoMultiLanguageString(const std::string& key);
