/*
 * Fills the About box from its template and keeps the session's help context on it while the
 * object lives; the session must outlive the dialog, as painting and destruction use it.
 */
#include "app/about_dialog.h"

#include "app/drawing.h"

#include <QLabel>
#include <QPushButton>

namespace ndis {

namespace {

constexpr int AboutHelpContext = 105;
constexpr int MainHelpContext = 100;

} // namespace

AboutDialog::AboutDialog(Session& appSession)
    : TemplateDialog(100), session(appSession), versionText(control<QLabel>(1082))
{
    session.CurrentHelpContext = AboutHelpContext;
    versionText->setText(QStringLiteral("2.3"));
    auto* ok = control<QPushButton>(1);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    ok->setFocus();
}

AboutDialog::~AboutDialog()
{
    // A fixed value, not the context found at construction.
    session.CurrentHelpContext = MainHelpContext;
}

void AboutDialog::paintEvent(QPaintEvent* /*event*/)
{
    PaintDecoration(*this, session.AboutBitmap, AboutPictureBox, AboutPictureKey);
}

} // namespace ndis
