/*
 * Fills the template's version label from ProgramVersion, draws the picture on each paint event
 * and closes as accepted on OK.
 */
#include "dialogs/about_dialog.h"

#include "gui/drawing.h"
#include "gui/picture_spot.h"
#include "platform/qt_text.h"
#include "resources/about_template.h"
#include "resources/version.h"

#include <QLabel>
#include <QPushButton>

namespace ndis {

AboutDialog::AboutDialog(Session& appSession)
    : TemplateDialog(TemplateAbout), session(appSession),
      helpContext(session, HelpAbout, HelpMainWindow), versionText(control<QLabel>(AboutVersion))
{
    new PictureSpot(*this, AboutPictureBox,
                    TranslatedText("NDIS: two computers joined over an ISDN line"));
    versionText->setText(FromCp1252(ProgramVersion));
    auto* ok = control<QPushButton>(ButtonOk);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // With the focus here, the space bar closes the box at once.
    ok->setFocus();
}

void AboutDialog::paintEvent(QPaintEvent* /*event*/)
{
    // The constructor's PictureSpot uses the same AboutPictureBox, so both must change together.
    PaintDecoration(*this, session.AboutBitmap, AboutPictureBox, AboutPictureKey);
}

} // namespace ndis
