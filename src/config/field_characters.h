#pragma once

namespace ndis {

// The characters the entry fields admit, as Windows-1252 bytes: a FilteredEdit takes only those
// of its class, and a scripted edit is held to the same.
inline constexpr char DecimalDigits[] = "0123456789";
inline constexpr char HexDigits[] = "0123456789abcdefABCDEF";
inline constexpr char LettersAndDigits[] = "abcdefghijklmnopqrstuvwxyz"
                                           "\xE4\xF6\xFC\xDF"
                                           "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                           "\xC4\xD6\xDC"
                                           "0123456789";
inline constexpr char PhoneNumberChars[] = "01234567890sS*#-/@nN";

// What a field refuses on top of its class (PlainEdit::RefuseCharacters): the file reads ";" as
// the start of a comment, so a value holding it would come back cut there.
inline constexpr char CommentStart[] = ";";
// A profile name heads its section, which the first "]" ends, and is the PROFILE value of its
// partners, which a ";" cuts short.
inline constexpr char ProfileNameEnds[] = "];";
// A partner name only heads its section, which the first "]" ends.
inline constexpr char SectionNameEnd[] = "]";

} // namespace ndis
