#pragma once

#include "platform/help.h"
#include "platform/help_window.h"

#include <QPointer>
#include <QString>

class QTextBrowser;

namespace ndis {

// The help file for the program in `programDir`: next to the program (as in the build tree) or
// where the installation puts it (share/ndiscfg beside bin). The help in `language`
// ("kestrix_de.hlp") comes first, the English one where there is none. When none exists, the
// installed place of the English one, so that the viewer can say where the file belongs.
QString HelpFileFor(const QString& programDir, const QString& language);

// The program's own help: a window over the HTML help file "kestrix.hlp", which has one anchor
// per context number and the anchor "index" on its contents page.
class HelpViewer : public Help
{
public:
    // `file` defaults to HelpFileFor the running program's folder, in the catalogue's language.
    explicit HelpViewer(QString file = {});
    ~HelpViewer() override;

    void ShowTopic(int context) override;
    void ShowIndex() override;
    void Close() override;

    // The viewer window and its text while they exist, for tests and for raising it.
    HelpWindow* Window() const;
    QTextBrowser* Browser() const;

private:
    void ShowAnchor(const QString& anchor);
    bool LoadFile();

    QString helpFile;
    QPointer<HelpWindow> window;
};

} // namespace ndis
