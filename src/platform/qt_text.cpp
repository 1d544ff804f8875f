/*
 * Converts between Qt's text and two kinds of bytes: the code page of the model's and catalogue's
 * texts, and the locale's encoding of paths.
 */
#include "platform/qt_text.h"

#include "config/cp1252.h"
#include "resources/catalogue.h"

#include <QByteArray>
#include <QFile>

namespace ndis {

QString FromCp1252(std::string_view bytes)
{
    // One byte becomes one UTF-16 unit, so the length is known beforehand and the loop overwrites
    // every unit left uninitialised here.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        *out++ = QChar(Cp1252CodeUnit(static_cast<unsigned char>(byte)));
    }
    return text;
}

QString TranslatedText(std::string_view english)
{
    return FromCp1252(CatalogueText(english));
}

std::optional<std::string> ToCp1252(const QString& text)
{
    return Utf8ToCp1252(text.toStdString());
}

std::string ToCp1252ForMessage(const QString& text)
{
    std::string bytes;
    // Going by code points gives a character outside the basic plane one '?', where its surrogate
    // pair would give two.
    for (const char32_t codePoint : text.toUcs4()) {
        bytes += static_cast<char>(Cp1252FromCodePoint(codePoint).value_or('?'));
    }
    return bytes;
}

QString FromFileSystem(std::string_view path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string ToFileSystem(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace ndis
