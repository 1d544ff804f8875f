#include "app/main_dialog.h"

#include "resources/main_template.h"
#include "dialogs/about_dialog.h"
#include "gui/drawing.h"
#include "gui/help_command.h"
#include "gui/program_resources.h"
#include "gui/template_controls.h"
#include "app/window_placement.h"
#include "config/queries.h"
#include "config/text.h"
#include "platform/qt_text.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace ndis {

namespace {

// The partner's name as the file holds it, kept with its list entry so that finding the partner
// again never depends on converting the shown text back.
constexpr int NameBytesRole = Qt::UserRole;

std::string NameBytes(const QListWidgetItem& item)
{
    return item.data(NameBytesRole).toByteArray().toStdString();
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
    : TemplateDialog(TemplateMain), session(appSession), platform(seams), editors(dialogEditors)
{
    RegisterProgramResources();
    setWindowIcon(QIcon(QStringLiteral(":/icons/NDISICON")));
    BindControls();
    ConnectControls();
    PlaceOnScreen();
    session.LoadBitmaps();
    if (start.discoverControllers) {
        start.discoverControllers(session.Controllers);
    }
    if (start.applyConfigurationPath) {
        start.applyConfigurationPath();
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
    partnerList = control<ListBox>(MainPartnerList);
    // A long path stays on its one line; the whole of it is in the tool tip.
    fileText->setWordWrap(false);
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
    connect(partnerList, &QListWidget::itemSelectionChanged, this,
            &MainDialog::OnPartnerListSelectionChanged);
    partnerList->installEventFilter(this);
    partnerList->viewport()->installEventFilter(this);

    control<QPushButton>(MainNew)->setEnabled(editors.partners != nullptr);
    control<QPushButton>(MainLocalSettings)->setEnabled(editors.settings != nullptr);
}

void MainDialog::PlaceOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    // Before the window is shown its frame is not known yet, so the outer size is the client's.
    move(MainDialogPlacement(frameGeometry().size(), screen->geometry().size()));
}

void MainDialog::LoadAtStart()
{
    setWindowTitle(FromCp1252(StringText(TextProgramCaption)));
    LoadCurrentFile();
    UpdateStatusLine();
}

void MainDialog::RefreshPartnerList()
{
    partnerList->clear();
    for (const HostRecord& host : session.Config.hosts) {
        const int row = partnerList->AddString(FromCp1252(host.name));
        partnerList->item(row)->setData(NameBytesRole, QByteArray::fromStdString(host.name));
    }
    if (session.CurrentHost) {
        for (int row = 0; row < partnerList->count(); ++row) {
            if (StartsWithIgnoringCase(NameBytes(*partnerList->item(row)),
                                       session.CurrentHost->name)) {
                partnerList->setCurrentRow(row);
                break;
            }
        }
    }
    const bool anyPartner = !session.Config.hosts.empty();
    saveButton->setEnabled(anyPartner);
    saveAsButton->setEnabled(anyPartner);
    UpdateStatusLine();
    UpdateButtonStates();
}

void MainDialog::UpdateStatusLine()
{
    const QString path = FromFileSystem(session.Config.filePath);
    fileText->setText(fileText->fontMetrics().elidedText(path, Qt::ElideMiddle, fileText->width()));
    fileText->setToolTip(path);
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
    const QList<QListWidgetItem*> selected = partnerList->selectedItems();
    return selected.isEmpty() ? -1 : partnerList->row(selected.constFirst());
}

HostRecord* MainDialog::SelectedPartner()
{
    const int row = SelectedRow();
    return row < 0 ? nullptr : FindHostByName(session.Config, NameBytes(*partnerList->item(row)));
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
        ShowMessage(Inform(TextModifyWithoutSelection, StringText(TextModifyWithoutSelection)));
        return;
    }
    if (HostRecord* partner = SelectedPartner()) {
        RunPartnerEditor(partner);
    }
}

void MainDialog::RunPartnerEditor(HostRecord* partner)
{
    if (!editors.partners) {
        return;
    }
    // Even a cancelled partner dialog may have changed profiles, so the status line is renewed.
    if (editors.partners->Run(partner, this) == DialogResult::Ok) {
        RefreshPartnerList();
    } else {
        UpdateStatusLine();
    }
}

void MainDialog::OnDeleteClicked()
{
    const int row = SelectedRow();
    if (row < 0) {
        ShowMessage(Inform(TextDeleteWithoutSelection, StringText(TextDeleteWithoutSelection)));
        return;
    }
    HostRecord* partner = SelectedPartner();
    if (!partner) {
        return;
    }
    const MessageAnswer answer = ShowMessage(AskYesNo(
        TextDeletePartnerQuestion, FormatString(TextDeletePartnerQuestion, partner->name.c_str())));
    if (answer != MessageAnswer::Yes) {
        return;
    }
    session.CurrentHost = nullptr;
    DeleteHost(session.Config, partner);
    session.Config.changed = true;
    RefreshPartnerList();
    // The partner that followed the deleted one takes its place; after the last there is none.
    if (row < partnerList->count()) {
        partnerList->setCurrentRow(row);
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
    } else if (watched == partnerList->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        OnModifyClicked();
        return true;
    }
    return TemplateDialog::eventFilter(watched, event);
}

void MainDialog::paintEvent(QPaintEvent* /*event*/)
{
    PaintDecoration(*this, session.LogoBitmap, LogoFrame, LightGreyKey);
}

void MainDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton &&
        StrictlyInside(DialogUnitRect(*this, LogoFrame), event->position().toPoint())) {
        OnAboutClicked();
    }
    TemplateDialog::mousePressEvent(event);
}

MessageAnswer MainDialog::ShowMessage(const Message& message)
{
    return platform.messages.Show(message, this);
}

// Messages are Windows-1252 text; the path is the file system's, and a character of it that the
// code page cannot hold shows as '?'.
std::string MainDialog::PathForMessage() const
{
    return ToCp1252ForMessage(FromFileSystem(session.Config.filePath));
}

} // namespace ndis
