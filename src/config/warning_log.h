#pragma once

#include "config/format_limits.h"
#include "config/line_numbers.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ndis {

// What a reader's warning is about; the text of each is in the log.
enum class ReadWarningId : std::uint8_t {
    NoSystemSection,
    NoMemory,
    UnknownProfile,
    UnknownProtocol,
    UnknownValue,  // a flag's value is none of the yes/no words
    NotInteger,    // an integer keyword's value is no number
    OutOfRange,    // a number outside the keyword's bounds
    TooLong,       // a text longer than its field
    WrongSize,     // an Ethernet address of another length
    WrongDigit,    // an Ethernet address with a character that is no hexadecimal digit
    InvalidFormat, // an IP address that is not one
    UnknownArgType,
};

// The name scripts see for an id: "out_of_range".
std::string_view ReadWarningName(ReadWarningId id);

// One warning whole, as the reader met it. The views last only while it is handed on.
struct ReadWarning
{
    ReadWarningId id;
    std::size_t line;         // of the value it is about; 0 when it is about no line
    std::string_view section; // the text between the brackets; empty when there is none
    std::string_view keyword; // as the keyword table writes it; empty when there is none
    std::string_view message; // the log's text of it, Windows-1252, whole
};

// A value the reader stored as something other than what its line says, without a warning: a
// phone number whose characters it dropped or cut, an IP address it read only in part.
struct ReadAlteration
{
    std::size_t line;
    std::string_view section;
    std::string_view keyword;
    std::string_view written; // the value as the line has it
    std::string_view taken;   // as the save will write it
};

// A line of the content that a save does not write back: a comment, a stray line, a keyword its
// section does not know or holds already, or a line of a section that is not read (an unknown
// one, or a second [System] or section of the same text, which takes the first one's values).
struct UnkeptLine
{
    std::size_t number;       // 1 for the first line
    std::string_view text;    // without its line end, in Windows-1252
    std::string_view section; // the text of the header it stands under; empty before the first
    std::string_view keyword; // of a keyword line, as written; empty for other lines
};

// Hears about every problem of a read as it arises, so that a caller that wants them all needs
// no list of them: a file made to raise millions of warnings costs no memory for them.
class ReadObserver
{
public:
    virtual void Warned(const ReadWarning& warning) = 0;
    virtual void TakenAs(const ReadAlteration& /*alteration*/) {}
    // Whether to look for the lines a save does not keep, and the derived [System] values it
    // writes otherwise (as alterations).
    virtual bool WantsUnkeptLines() const { return false; }
    virtual void Unkept(const UnkeptLine& /*line*/) {}
    // Whether to count those lines alone, without them (less work than hearing of each): the
    // count comes once the read is done.
    virtual bool WantsUnkeptCount() const { return false; }
    virtual void UnkeptCounted(std::size_t /*lines*/) {}

protected:
    ~ReadObserver() = default;
};

// The warnings of one read: the text the user is shown, capped as the original's log was, and
// whoever hears of every warning whole.
struct WarningLog
{
    std::string text;
    ReadObserver* observer = nullptr;
    LineNumbers lines{}; // of the content being read, for the observer
    // Memory ran out during the read: what it dropped is not a fault of the file, and a save of
    // what was read would lose it.
    bool outOfMemory = false;
};

// Formats one message (printf style) and appends it while the log holds fewer than
// WarningLogLimit bytes. A message is appended whole, except that the log never grows beyond
// WarningLogCapacity: a message carrying a long value is cut there. Never throws; without memory
// the message is dropped. Callers count the warning whether or not its text was kept.
void AppendWarning(WarningLog& log, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Where a warning belongs: `at` points into the content being read (at the value it is about),
// or is null.
struct WarningPlace
{
    ReadWarningId id;
    std::string_view section = {};
    std::string_view keyword = {};
    const char* at = nullptr;
};

// AppendWarning, and the whole warning to the log's observer.
void Warn(WarningLog& log, const WarningPlace& place, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Tells the log's observer that a value was taken as `taken`; `written` lies in the content.
void NoteAlteration(WarningLog& log, std::string_view section, std::string_view keyword,
                    std::string_view written, std::string_view taken);

} // namespace ndis
