#include "config/warning_log.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <new>

namespace ndis {
namespace {

// Room for any message the reader makes whole: a section text and a value of a piece each, and
// the message's own words.
constexpr std::size_t MessageRoom = 2 * PieceLength + 256;

void AppendText(WarningLog& log, std::string_view message)
{
    if (log.text.size() >= WarningLogLimit) {
        return;
    }
    // The original log was a fixed 800-byte buffer that a message with a value of a thousand
    // bytes, appended just below the limit, could overrun; here the message is cut at the
    // capacity instead, and the load's ". . ." marker shows that the log is incomplete.
    const std::size_t room = WarningLogCapacity - log.text.size();
    try {
        log.text.append(message.substr(0, std::min(message.size(), room)));
    } catch (const std::bad_alloc&) {
    }
}

std::string_view Format(std::array<char, MessageRoom>& buffer, const char* format,
                        va_list arguments)
{
    const int length = std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    if (length <= 0) {
        return {};
    }
    return {buffer.data(), std::min(static_cast<std::size_t>(length), buffer.size() - 1)};
}

} // namespace

std::string_view ReadWarningName(ReadWarningId id)
{
    switch (id) {
    case ReadWarningId::NoSystemSection:
        return "no_system_section";
    case ReadWarningId::NoMemory:
        return "no_memory";
    case ReadWarningId::UnknownProfile:
        return "unknown_profile";
    case ReadWarningId::UnknownProtocol:
        return "unknown_protocol";
    case ReadWarningId::UnknownValue:
        return "unknown_value";
    case ReadWarningId::NotInteger:
        return "not_integer";
    case ReadWarningId::OutOfRange:
        return "out_of_range";
    case ReadWarningId::TooLong:
        return "too_long";
    case ReadWarningId::WrongSize:
        return "wrong_size";
    case ReadWarningId::WrongDigit:
        return "wrong_digit";
    case ReadWarningId::InvalidFormat:
        return "invalid_format";
    case ReadWarningId::UnknownArgType:
        return "unknown_argtype";
    }
    return "";
}

void AppendWarning(WarningLog& log, const char* format, ...)
{
    if (log.text.size() >= WarningLogLimit) {
        return;
    }
    std::array<char, MessageRoom> buffer;
    va_list arguments;
    va_start(arguments, format);
    const std::string_view message = Format(buffer, format, arguments);
    va_end(arguments);
    AppendText(log, message);
}

void Warn(WarningLog& log, const WarningPlace& place, const char* format, ...)
{
    if (log.text.size() >= WarningLogLimit && !log.observer) {
        return;
    }
    std::array<char, MessageRoom> buffer;
    va_list arguments;
    va_start(arguments, format);
    const std::string_view message = Format(buffer, format, arguments);
    va_end(arguments);
    AppendText(log, message);
    if (log.observer) {
        std::size_t line = 0;
        try {
            line = log.lines.LineOf(place.at);
        } catch (const std::bad_alloc&) {
        }
        log.observer->Warned({place.id, line, place.section, place.keyword, message});
    }
}

void NoteAlteration(WarningLog& log, std::string_view section, std::string_view keyword,
                    std::string_view written, std::string_view taken)
{
    if (!log.observer) {
        return;
    }
    std::size_t line = 0;
    try {
        line = log.lines.LineOf(written.data());
    } catch (const std::bad_alloc&) {
    }
    log.observer->TakenAs({line, section, keyword, written, taken});
}

} // namespace ndis
