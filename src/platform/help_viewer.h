#pragma once

#include "platform/help.h"

#include <QPointer>
#include <QString>

class QTextBrowser;

namespace ndis {

// The program's own help window: a browser over the HTML help file "kestrix.hlp", which has
// one anchor per context number and the anchor "index" on its contents page.
class HelpViewer : public Help
{
public:
    // `helpFile` defaults to kestrix.hlp next to the executable.
    explicit HelpViewer(QString file = {});
    ~HelpViewer() override;

    void ShowTopic(int context) override;
    void ShowIndex() override;
    void Close() override;

    // The viewer window while it exists, for tests and for raising it.
    QTextBrowser* Window() const;

private:
    void ShowAnchor(const QString& anchor);
    bool LoadFile();

    QString helpFile;
    QPointer<QTextBrowser> browser;
};

} // namespace ndis
