#include "app/main_dialog.h"

#include "app/partner_find_box.h"
#include "app/window_placement.h"
#include "config/queries.h"
#include "config/text.h"
#include "dialogs/about_dialog.h"
#include "gui/drawing.h"
#include "gui/help_command.h"
#include "gui/path_text.h"
#include "gui/picture_spot.h"
#include "gui/program_resources.h"
#include "gui/screen_room.h"
#include "gui/template_controls.h"
#include "platform/qt_text.h"
#include "resources/main_template.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "storage/write_access.h"

#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

namespace ndis {

namespace {

// The partner list shows the partner rows themselves rather than copies of their names.
QWidget* MakePartnerList(const ControlTemplate& control, QWidget* dialog)
{
    return control.id == MainPartnerList ? new QListView(dialog) : nullptr;
}

// Inside the frame proper: a press on its edge (either side) does not count.
bool StrictlyInside(const QRect& frame, const QPoint& point)
{
    return frame.left() < point.x() && point.x() < frame.left() + frame.width() &&
           frame.top() < point.y() && point.y() < frame.top() + frame.height();
}

} // namespace

MainDialog::MainDialog(Session& appSession, Platform seams, const MainDialogStart& start,
                       MainDialogEditors dialogEditors)
    : TemplateDialog(TemplateMain, nullptr, MakePartnerList), session(appSession), platform(seams),
      editors(dialogEditors), saveWait(start.saveWait)
{
    RegisterProgramResources();
    setWindowIcon(QIcon(QStringLiteral(":/icons/NDISICON")));
    new PictureSpot(*this, LogoFrame, TranslatedText("ZELMAR/NDIS ISDN network driver"));
    BindControls();
    ConnectControls();
    AddShortcuts();
    PlaceOnScreen();
    session.LoadBitmaps();
    if (start.discoverControllers) {
        start.discoverControllers(session.Controllers);
    }
    UpdateStatusLine();
    okButton->setFocus();
}

MainDialog::~MainDialog()
{
    session.ReleaseBitmaps();
}

void MainDialog::BindControls()
{
    okButton = control<QPushButton>(ButtonOk);
    modifyButton = control<QPushButton>(MainModify);
    deleteButton = control<QPushButton>(MainDelete);
    saveButton = control<QPushButton>(MainSave);
    saveAsButton = control<QPushButton>(MainSaveAs);
    fileText = control<QLabel>(MainFilePath);
    changedText = control<QLabel>(MainChanged);
    partnerList = control<QListView>(MainPartnerList);
    partnerList->setModel(&partnerRows);
    // Every row is one line of text: the view need not measure each of many thousands.
    partnerList->setUniformItemSizes(true);
    findBox = new PartnerFindBox(this);
    UpdateButtonStates();
}

void MainDialog::ConnectControls()
{
    connect(okButton, &QPushButton::clicked, this, &MainDialog::OnOkClicked);
    connect(control<QPushButton>(ButtonCancel), &QPushButton::clicked, this, &MainDialog::reject);
    connect(control<QPushButton>(ButtonHelp), &QPushButton::clicked, this,
            &MainDialog::OnHelpClicked);
    connect(control<QPushButton>(MainNew), &QPushButton::clicked, this, &MainDialog::OnNewClicked);
    connect(deleteButton, &QPushButton::clicked, this, &MainDialog::OnDeleteClicked);
    connect(modifyButton, &QPushButton::clicked, this, &MainDialog::OnModifyClicked);
    connect(control<QPushButton>(MainLocalSettings), &QPushButton::clicked, this,
            &MainDialog::OnLocalSettingsClicked);
    connect(control<QPushButton>(MainLoad), &QPushButton::clicked, this,
            &MainDialog::OnLoadClicked);
    connect(saveButton, &QPushButton::clicked, this, &MainDialog::OnSaveClicked);
    connect(saveAsButton, &QPushButton::clicked, this, &MainDialog::OnSaveAsClicked);
    connect(control<QPushButton>(MainAbout), &QPushButton::clicked, this,
            &MainDialog::OnAboutClicked);
    connect(partnerList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainDialog::OnPartnerListSelectionChanged);
    // Only a double click on a row acts: one where no row is does nothing at all.
    connect(partnerList, &QListView::doubleClicked, this, &MainDialog::OnModifyClicked);
    partnerList->installEventFilter(this);
    connect(findBox, &PartnerFindBox::TextEdited, this, &MainDialog::OnFindTextEdited);
    connect(findBox, &PartnerFindBox::NextWanted, this, &MainDialog::OnFindNextClicked);
    connect(findBox, &PartnerFindBox::Closed, this, &MainDialog::OnFindClosed);

    control<QPushButton>(MainNew)->setEnabled(editors.partners != nullptr);
    control<QPushButton>(MainLocalSettings)->setEnabled(editors.settings != nullptr);
}

// The desktop's usual keys, beside the mnemonics: each presses its button, so a disabled button
// ignores it too, and Ctrl+Q leaves as the window's close button does, asking to save changes.
// Ctrl+F and F3 find partners.
void MainDialog::AddShortcuts()
{
    const auto pressing = [this](QKeySequence keys, QAbstractButton* button) {
        connect(new QShortcut(keys, this), &QShortcut::activated, button, &QAbstractButton::click);
    };
    pressing(QKeySequence(Qt::CTRL | Qt::Key_S), saveButton);
    pressing(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), saveAsButton);
    pressing(QKeySequence(Qt::CTRL | Qt::Key_O), control<QPushButton>(MainLoad));
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this), &QShortcut::activated, this,
            &QWidget::close);
    auto* deleteKey = new QShortcut(QKeySequence(Qt::Key_Delete), partnerList);
    deleteKey->setContext(Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, deleteButton, &QAbstractButton::click);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this), &QShortcut::activated, this,
            &MainDialog::OnFindClicked);
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
            &MainDialog::OnFindNextClicked);
}

void MainDialog::PlaceOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    placedBySize = frameGeometry().size();
    // The rule places by the whole screen; a window that fits is then kept off the panels.
    const QRect placed(MainDialogPlacement(placedBySize, screen->geometry().size()), placedBySize);
    move(KeptInside(placed, screen->availableGeometry()));
}

void MainDialog::LoadAtStart(EarlyLoad* early)
{
    setWindowTitle(FromCp1252(StringText(TextProgramCaption)));
    LoadCurrentFile(early);
    UpdateStatusLine();
}

// The rows follow each change as it is made; this shows the selection and the states that go
// with them.
void MainDialog::RefreshPartnerList()
{
    SelectRow(session.CurrentHost ? partnerRows.RowOf(session.CurrentHost) : -1);
    const bool anyPartner = !session.Config.hosts.empty();
    saveButton->setEnabled(anyPartner);
    saveAsButton->setEnabled(anyPartner);
    UpdateStatusLine();
    UpdateButtonStates();
}

// Selects the row; for -1 the list is as just filled, without even a current row, so that
// gaining the focus puts its cursor on the first row.
void MainDialog::SelectRow(int row)
{
    if (row < 0) {
        partnerList->reset();
    } else {
        partnerList->selectionModel()->setCurrentIndex(partnerRows.index(row),
                                                       QItemSelectionModel::ClearAndSelect);
    }
}

void MainDialog::UpdateStatusLine()
{
    // Said before the user edits a file that only a save with administrator rights can replace.
    const std::string& path = session.Config.filePath;
    ShowPath(*fileText, FromFileSystem(path),
             SaveMayReplace(path) ? QString() : FromCp1252(StringText(TextFileReadOnly)));
    changedText->setText(
        FromCp1252(StringText(session.Config.changed ? TextChangedYes : TextChangedNo)));
}

void MainDialog::UpdateButtonStates()
{
    const bool selected = SelectedRow() >= 0;
    deleteButton->setEnabled(selected);
    modifyButton->setEnabled(selected && editors.partners);
    if (modifyButton->isEnabled()) {
        modifyButton->setDefault(true);
    } else {
        okButton->setDefault(true);
    }
}

int MainDialog::SelectedRow() const
{
    const QModelIndexList selected = partnerList->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.constFirst().row();
}

void MainDialog::OnHelpClicked()
{
    HelpCommand(session, platform.help);
}

void MainDialog::OnNewClicked()
{
    RunPartnerEditor(nullptr);
}

void MainDialog::OnModifyClicked()
{
    if (!editors.partners) {
        return;
    }
    if (SelectedRow() < 0) {
        ShowMessage(Inform(FormatMessage(TextModifyWithoutSelection)));
        return;
    }
    RunPartnerEditor(partnerRows.Host(SelectedRow()));
}

void MainDialog::RunPartnerEditor(HostRecord* partner)
{
    if (!editors.partners) {
        return;
    }
    // Even a cancelled partner dialog may have changed profiles, so the status line is renewed.
    if (editors.partners->Run(partner, this) == DialogResult::Ok) {
        ShowCommittedPartner();
    } else {
        UpdateStatusLine();
    }
}

// The partner dialog has committed CurrentHost: a new partner gets its row, a modified one shows
// its name as it is now.
void MainDialog::ShowCommittedPartner()
{
    if (HostRecord* committed = session.CurrentHost) {
        const int row = partnerRows.RowOf(committed);
        if (row < 0) {
            partnerRows.Insert(*committed);
        } else {
            partnerRows.Renew(row);
        }
    }
    RefreshPartnerList();
}

void MainDialog::OnDeleteClicked()
{
    const int row = SelectedRow();
    if (row < 0) {
        ShowMessage(Inform(FormatMessage(TextDeleteWithoutSelection)));
        return;
    }
    HostRecord* partner = partnerRows.Host(row);
    const std::string name(partner->name);
    const MessageAnswer answer =
        ShowMessage(AskYesNo(FormatMessage(TextDeletePartnerQuestion, name.c_str())));
    if (answer != MessageAnswer::Yes) {
        return;
    }
    session.CurrentHost = nullptr;
    partnerRows.Remove(row);
    DeleteHost(session.Config, partner);
    session.Config.changed = true;
    RefreshPartnerList();
    // The partner that followed the deleted one takes its place; after the last there is none.
    if (row < partnerRows.rowCount()) {
        SelectRow(row);
    }
    UpdateButtonStates();
    partnerList->setFocus();
}

void MainDialog::OnLocalSettingsClicked()
{
    if (!editors.settings) {
        return;
    }
    editors.settings->Run(focusRequest, this);
    UpdateStatusLine();
}

void MainDialog::OnAboutClicked()
{
    AboutDialog about(session);
    about.exec();
}

void MainDialog::OnPartnerListSelectionChanged()
{
    UpdateButtonStates();
}

void MainDialog::OnPartnerListFocusIn()
{
    UpdateButtonStates();
}

void MainDialog::OnPartnerListFocusOut()
{
    okButton->setDefault(true);
}

bool MainDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == partnerList && event->type() == QEvent::FocusIn) {
        OnPartnerListFocusIn();
    } else if (watched == partnerList && event->type() == QEvent::FocusOut) {
        OnPartnerListFocusOut();
    }
    return TemplateDialog::eventFilter(watched, event);
}

// The last dialog in front of the window has closed, or the window is shown at last. The
// waiting file is opened once the code that ran the dialog has finished with it.
bool MainDialog::event(QEvent* event)
{
    if (waitingFile &&
        (event->type() == QEvent::WindowUnblocked || event->type() == QEvent::Show)) {
        QTimer::singleShot(0, this, &MainDialog::OpenWaitingFile);
    }
    return TemplateDialog::event(event);
}

void MainDialog::paintEvent(QPaintEvent* /*event*/)
{
    PaintDecoration(*this, session.LogoBitmap, LogoFrame, LightGreyKey);
    // Until the window is shown its frame is unknown and it is placed by its client size. By its
    // first paint the window manager has framed it: then it is placed by its outer size.
    if (!framePlaced) {
        framePlaced = true;
        if (frameGeometry().size() != placedBySize) {
            QTimer::singleShot(0, this, &MainDialog::PlaceOnScreen);
        }
    }
}

void MainDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton &&
        StrictlyInside(DialogUnitRect(*this, LogoFrame), event->position().toPoint())) {
        OnAboutClicked();
    }
    TemplateDialog::mousePressEvent(event);
}

MessageAnswer MainDialog::ShowMessage(const MessageBox& box)
{
    return platform.messages.Show(box, this);
}

// Messages are Windows-1252 text; the path is the file system's, and a character of it that the
// code page cannot hold shows as '?'.
std::string MainDialog::PathForMessage() const
{
    return ToCp1252ForMessage(FromFileSystem(session.Config.filePath));
}

} // namespace ndis
