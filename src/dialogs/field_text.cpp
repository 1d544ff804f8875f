/*
 * Cuts field text to the limit before converting it to Windows-1252 bytes.
 */
#include "dialogs/field_text.h"

#include "platform/qt_text.h"

namespace ndis {

std::string FieldBytes(const QString& text, std::size_t limit)
{
    return ToCp1252(text.left(static_cast<qsizetype>(limit))).value_or(std::string());
}

} // namespace ndis
