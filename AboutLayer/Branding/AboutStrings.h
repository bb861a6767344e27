#pragma once

#include <string>

// The built-in English About texts, registered into the foundation library's string tables for
// "enUS" and read from there by id (so a string file of another language can replace them).
namespace AboutStrings {

enum Id {
    EmailLabel = 251,
    EmailTarget = 252, // a "mailto:" link
    WebLabel = 253,
    WebTarget = 254,
    AddressLeft = 255,
    PhoneLabels = 256, // "T:\nF:"
    PhoneNumbersLeft = 257,
    AddressRight = 258,
    PhoneNumbersRight = 259,
    CopyrightShort = 260,
};

// The text of an id in the current language, UTF-8, lines separated by "\n".
std::string text(int id);

// The built-in copyright notices, UTF-8: a paragraph per library the programs link (TorvexClient's
// resource ":/Notices/libraries.txt"), separated by blank lines; empty when the resource is missing.
std::string copyrightNotices();

} // namespace AboutStrings

// Counted: the first registration starts the foundation library (a count of its own there) and
// registers the texts; the last release stops it again. A start that fails registers nothing and
// counts nothing.
void registerAboutStrings();
void releaseAboutStrings();
