#include "platform/qt_catalogue.h"

#include "resources/catalogue.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace ndis {

void LoadQtCatalogue()
{
    // The language gettext chose for our texts, rather than Qt's own reading of the
    // environment, so that both halves of a window speak the same one.
    const QString language = QString::fromStdString(CatalogueLanguage());
    if (language.isEmpty()) {
        return;
    }
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_") + language,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace ndis
