/*
 * Fits a path to the label's width and font as they are at the call, so a later resize does not
 * shorten it anew.
 */
#include "gui/path_text.h"

#include <QLabel>

namespace ndis {

void ShowPath(QLabel& label, const QString& path, const QString& note)
{
    const QString lead = note.isEmpty() ? QString() : QStringLiteral("(%1) ").arg(note);
    const QFontMetrics metrics = label.fontMetrics();
    label.setWordWrap(false);
    label.setText(lead + metrics.elidedText(path, Qt::ElideMiddle,
                                            label.width() - metrics.horizontalAdvance(lead)));
    label.setToolTip(lead + path);
}

} // namespace ndis
