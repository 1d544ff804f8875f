#pragma once

namespace ndis {

// A text of the command line's own (a usage error, a refusal or warning worded here, a line of
// `check`) in the user's language, in UTF-8 as the terminal takes it: the English itself where
// the catalogue has no translation. Marked for xgettext, and checked as a printf format where
// it is one.
const char* CliText(const char* english) __attribute__((format_arg(1)));

// Marks an English text kept in a constant for xgettext; CliText translates it where it is used.
constexpr const char* CliSourceText(const char* english)
{
    return english;
}

} // namespace ndis
