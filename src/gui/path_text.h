#pragma once

#include <QString>

class QLabel;

namespace ndis {

// A path on the one line of a text control: shortened in the middle when it does not fit, the
// whole of it in the tool tip. A `note` goes before it in brackets and is never shortened.
void ShowPath(QLabel& label, const QString& path, const QString& note = {});

} // namespace ndis
