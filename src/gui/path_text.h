#pragma once

#include <QString>

class QLabel;

namespace ndis {

// A path on the one line of a text control: shortened in the middle when it does not fit, the
// whole of it in the tool tip.
void ShowPath(QLabel& label, const QString& path);

} // namespace ndis
