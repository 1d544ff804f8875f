// The main window's find box: with many partners the list shows few rows, and it finds by the
// start of a name only.
#include "app/main_dialog.h"
#include "app/partner_find_box.h"
#include "config/partner_search.h"
#include "gui/drawing.h"
#include "platform/qt_text.h"

#include <QLineEdit>
#include <QListView>

namespace ndis {

// The box lies over the logo, the one place of the window that holds nothing to work with.
void MainDialog::OnFindClicked()
{
    findBox->Open(DialogUnitRect(*this, LogoFrame));
}

// Opens the box when it is closed; with a text in it, goes on to the next partner as well.
void MainDialog::OnFindNextClicked()
{
    if (!findBox->isVisible()) {
        OnFindClicked();
    }
    if (!findBox->Text().isEmpty()) {
        FindPartnerFrom(SelectedRow() + 1, findBox->Text());
    }
}

void MainDialog::OnFindTextEdited(const QString& text)
{
    FindPartnerFrom(0, text);
}

// The found partner stays selected in the list, so that Enter there opens it.
void MainDialog::OnFindClosed()
{
    partnerList->setFocus();
}

// A text the code page cannot hold is in no name. Nothing found: the selection stays, the box
// says so and the field beeps.
void MainDialog::FindPartnerFrom(int row, const QString& text)
{
    const std::optional<std::string> wanted = ToCp1252(text);
    const int count = partnerRows.rowCount();
    for (int step = 0; wanted && step < count; ++step) {
        const int candidate = (row + step) % count;
        if (PartnerMatches(*partnerRows.Host(candidate), *wanted)) {
            SelectRow(candidate);
            partnerList->scrollTo(partnerRows.index(candidate));
            findBox->ShowFound(true);
            return;
        }
    }
    findBox->ShowFound(text.isEmpty());
    if (!text.isEmpty()) {
        platform.beep.Sound(findBox->Field());
    }
}

} // namespace ndis
