/*
 * Shows a path elided to the label's width at the time of the call.
 */
#include "gui/path_text.h"

#include <QLabel>

namespace ndis {

void ShowPath(QLabel& label, const QString& path)
{
    label.setWordWrap(false);
    label.setText(label.fontMetrics().elidedText(path, Qt::ElideMiddle, label.width()));
    label.setToolTip(path);
}

} // namespace ndis
