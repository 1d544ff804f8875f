// Renders every window of the editor into PNG files, so that layouts can be checked by eye:
//   ndiscfg-screenshots <output folder> <configuration file>
// Runs on any Qt platform; scripts/screenshots uses the offscreen one.
#include "app/config_app.h"
#include "app/dialog_editors.h"
#include "app/main_dialog.h"
#include "dialogs/about_dialog.h"
#include "dialogs/partner_dialog.h"
#include "dialogs/phone_number_dialog.h"
#include "dialogs/profile_dialog.h"
#include "dialogs/restart_dialog.h"
#include "gui/application_look.h"
#include "gui/session.h"
#include "platform/admin_save.h"
#include "platform/beep.h"
#include "platform/config_file_dialog.h"
#include "platform/help_viewer.h"
#include "platform/message_boxes.h"
#include "platform/qt_catalogue.h"
#include "resources/catalogue.h"
#include "resources/help_topics.h"
#include "resources/main_template.h"
#include "resources/partner_template.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// Never asked here: nothing below leaves the main window.
class RefusedRestart : public ndis::Restart
{
public:
    bool RequestRestart() override { return false; }
};

// No file is chosen: the file dialogs are opened on their own below.
class NoFileChooser : public ndis::FileChooser
{
public:
    std::optional<std::string> Choose(ndis::FileChoice, const std::string&, QWidget*) override
    {
        return std::nullopt;
    }
};

// Saves pictures of windows into one folder and remembers whether anything failed. A failure is
// printed and clears ok but does not stop the run, so the later windows are still taken; main
// turns ok into the exit code.
class Camera
{
public:
    explicit Camera(QString outputFolder) : folder(std::move(outputFolder)) {}

    bool Take(QWidget& window, const QString& name)
    {
        // Pending layout and paint events are handled first; otherwise a window just shown or
        // changed might be taken in its old state.
        QApplication::processEvents();
        const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
        if (!window.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            ok = false;
            return false;
        }
        std::printf("%s\n", qPrintable(file));
        return true;
    }

    // Opens a modal window with `open`, takes it once it has settled, and closes it.
    void TakeModal(const QString& name, const std::function<void()>& open, int settleMs = 100)
    {
        // The timer has to be set before open(), which blocks in the event loop of the modal
        // window until that window closes. The loop fires the timer, the picture is taken, and
        // reject() ends the loop so that open() returns. The name is copied into the callback, and
        // the camera lives until the end of main, so both are still valid then.
        QTimer::singleShot(settleMs, [this, name] {
            // Message boxes and file dialogs are QDialogs too, so one cast serves them all. The
            // window is looked up here because open() creates it only after the timer is set.
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                Take(*modal, name);
                modal->reject();
            } else {
                std::fprintf(stderr, "no window to take for %s\n", qPrintable(name));
                ok = false;
            }
        });
        open();
    }

    // Goes from true to false on the first failure and never back.
    bool ok = true;

private:
    QString folder;
};

} // namespace

// There is no application.exec(): events are handled by Take and by the loops of the modal
// windows, and the run ends after the last picture. Returns 0 if the camera recorded no failure, 1
// if it did and 2 for a wrong number of arguments.
int main(int argc, char** argv)
{
    // In the environment's language, as the editor is.
    ndis::OpenCatalogue();
    QApplication application(argc, argv);
    ndis::LoadQtCatalogue();
    // Checked after QApplication is built, because Qt takes its own options, such as -platform
    // offscreen, out of argc and argv; what is left must be the two arguments of the usage line.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output folder> <configuration file>\n", argv[0]);
        return 2;
    }
    // The result is not looked at here: if the folder cannot be made, Take fails to write its
    // files and reports that.
    QDir().mkpath(QString::fromLocal8Bit(argv[1]));
    Camera camera(QString::fromLocal8Bit(argv[1]));
    const std::string configuration = argv[2];

    // Locals are destroyed in reverse order, so the objects declared from here on outlive the
    // editors and the main window that are built on them.
    ndis::HelpViewer help;
    ndis::Session session;
    ndis::ApplyApplicationLook(application);
    ndis::QtMessageBoxes messages;
    NoFileChooser files;
    ndis::QtBeep beep;
    RefusedRestart restart;
    ndis::PkexecAdminSave adminSave;
    // Set before the main window is made and LoadAtStart runs, so that the session already names
    // the configuration by then.
    session.Config.filePath = configuration;
    const ndis::MainDialogStart start{};
    const ndis::Platform platform{messages, files, help, beep, restart, adminSave};
    ndis::DialogEditors editors(session, platform);
    ndis::MainDialog window(session, platform, start, editors.ForMainDialog());
    window.LoadAtStart();
    window.show();
    camera.Take(window, QStringLiteral("main_window"));
    // Tab into the list: its first row has the focus and is not selected.
    auto* partnerList = window.control<QListView>(ndis::MainPartnerList);
    // A widget has the keyboard focus only in an active window, so the window is activated first.
    window.activateWindow();
    partnerList->setFocus(Qt::TabFocusReason);
    camera.Take(window, QStringLiteral("main_window_list_focus"));
    window.control<QPushButton>(ndis::ButtonOk)->setFocus();

    camera.TakeModal(QStringLiteral("about"), [&] { ndis::AboutDialog(session).exec(); });
    session.SavedDriverFilePath = configuration;
    camera.TakeModal(QStringLiteral("restart"), [&] { ndis::RestartDialog(session, help).exec(); });
    session.SavedDriverFilePath =
        "/srv/isdn/configurations/branch-offices/hamburg-altona/router-2/driver/NDIS.CFG";
    camera.TakeModal(QStringLiteral("restart_long_path"),
                     [&] { ndis::RestartDialog(session, help).exec(); });
    // One number for each of the next two pictures: front() is the short incoming one, back() the
    // outgoing one of 25 characters.
    ndis::PhoneNumbers numbers{{ndis::DirIncoming, "0911/1234-56"},
                               {ndis::DirOutgoing, "0049-911-12345678/9012#*@"}};
    camera.TakeModal(QStringLiteral("phone_number"), [&] {
        ndis::PhoneNumberDialog(session, platform, numbers, &numbers.front(), false, true, false,
                                &window)
            .exec();
    });
    camera.TakeModal(QStringLiteral("phone_number_long"), [&] {
        ndis::PhoneNumberDialog(session, platform, numbers, &numbers.back(), false, false, true,
                                &window)
            .exec();
    });
    camera.TakeModal(QStringLiteral("profile_static"), [&] {
        ndis::ProfileDialog(session, platform, nullptr, QStringLiteral("Default"),
                            QStringLiteral("M\u00fcnchen"), &window)
            .exec();
    });
    ndis::ProfileRecord dynamicProfile{"Night rate", 1, 1, 2, 300, 0, 20, 600, 5};
    camera.TakeModal(QStringLiteral("profile_dynamic_no_blocking"), [&] {
        ndis::ProfileDialog(session, platform, &dynamicProfile, {}, {}, &window).exec();
    });
    // Differs from dynamicProfile in the name alone, here 31 characters, so the two pictures can
    // be compared for the effect of its length.
    ndis::ProfileRecord longProfile{"Weekend rate for branch offices", 1, 1, 2, 300, 0, 20, 600, 5};
    camera.TakeModal(QStringLiteral("profile_long_name"), [&] {
        ndis::ProfileDialog(session, platform, &longProfile, {}, {}, &window).exec();
    });
    // The partner dialog in each of its states; the partners are made here, none is stored.
    const auto takePartner = [&](const QString& name, ndis::HostRecord* partner,
                                 const std::function<void(ndis::PartnerDialog&)>& arrange) {
        // The dialog is built inside the callback, once TakeModal has set its timer. arrange runs
        // between construction and exec(), so its changes are in place before the dialog is shown.
        // The captures by reference hold because TakeModal calls the callback before it returns.
        camera.TakeModal(name, [&, partner] {
            ndis::PartnerDialog dialog(partner, session, platform, editors.PhoneNumberDialogs(),
                                       editors.ProfileDialogs(), &window);
            arrange(dialog);
            dialog.exec();
        });
    };
    const auto samplePartner = [](const char* name, const char* protocol) {
        ndis::HostRecord partner;
        // Initialised first, with the sample values after it, so that initialising cannot
        // overwrite them.
        ndis::InitHostRecord(partner);
        partner.name = name;
        partner.ipAddress = ndis::IpAddress{{192, 168, 10, 9}};
        partner.protocol = protocol;
        partner.phoneNumbers.push_back({ndis::DirIncoming | ndis::DirOutgoing, "069987654"});
        return partner;
    };
    takePartner(QStringLiteral("partner_new"), nullptr, [](ndis::PartnerDialog&) {});
    ndis::HostRecord x25 = samplePartner("Frankfurt X.25", "X.25");
    x25.partnerAddress = "26245890123";
    takePartner(QStringLiteral("partner_x25"), &x25, [](ndis::PartnerDialog&) {});
    ndis::HostRecord ppp = samplePartner("K\xF6ln", "PPP_56");
    ppp.partnerAddress = "koeln";
    // Split after \xDF because e42 are hex digits as well and would be drawn into the escape.
    ppp.pppPassword = "Stra\xDF"
                      "e42";
    ppp.flags |= ndis::HostChap | ndis::HostPap;
    takePartner(QStringLiteral("partner_ppp"), &ppp, [](ndis::PartnerDialog&) {});
    takePartner(QStringLiteral("partner_unknown_protocol"), nullptr, [](ndis::PartnerDialog& d) {
        // Setting the edit text selects no entry of the list, so the settings are switched by a
        // call of their own; -1 is Qt's index for no entry.
        d.control<QComboBox>(ndis::PartnerProtocol)->setEditText(QStringLiteral("X.31"));
        d.ShowProtocolSettings(-1);
    });
    ndis::HostRecord dialling = samplePartner("M\xFCnchen", "X.75");
    dialling.phoneNumbers.push_back({ndis::DirIncoming, "0891234599"});
    dialling.phoneNumbers.push_back({ndis::DirOutgoing, "0891234500"});
    takePartner(QStringLiteral("partner_phone_numbers"), &dialling, [](ndis::PartnerDialog& d) {
        // Rows count from 0. The record holds three numbers with the sample's own first, so in
        // that order row 1 is the added incoming number 0891234599.
        d.control<QListWidget>(ndis::PartnerPhoneList)->setCurrentRow(1);
    });
    // Texts as long as the fields take, the longest service name, and more numbers than the
    // list shows: at the top with a long number selected, and scrolled to the last.
    ndis::HostRecord longTexts = samplePartner("Hamburg-Altona branch router 2", "X.25");
    longTexts.partnerAddress = "2624589012345678";
    longTexts.isdnService = 8;
    longTexts.isdnAddInfo = 135;
    longTexts.profile = "Night rate";
    for (const char* number : {"0049-40-12345678/9012345", "040/555-1", "040/555-2", "040/555-3"}) {
        longTexts.phoneNumbers.push_back({ndis::DirIncoming, number});
    }
    longTexts.phoneNumbers.push_back({ndis::DirOutgoing, "0049-40-1234567890123456#"});
    takePartner(QStringLiteral("partner_long_texts"), &longTexts, [](ndis::PartnerDialog& d) {
        // The record holds six numbers: the sample's own, four incoming and one outgoing. In that
        // order row 1 is the first one added in the loop, 24 characters long.
        d.control<QListWidget>(ndis::PartnerPhoneList)->setCurrentRow(1);
    });
    takePartner(QStringLiteral("partner_phone_list_scrolled"), &longTexts,
                [](ndis::PartnerDialog& d) {
                    auto* list = d.control<QListWidget>(ndis::PartnerPhoneList);
                    // The last row, 5 for six numbers; making it current also scrolls the list to
                    // it.
                    list->setCurrentRow(list->count() - 1);
                });
    ndis::HostRecord asyncService = samplePartner("Bremen", "X.75");
    asyncService.isdnAddInfo = 200;
    takePartner(QStringLiteral("partner_async_service"), &asyncService,
                [](ndis::PartnerDialog&) {});

    const auto noHelp = [] {};
    // The file dialogs get 500 ms instead of the default 100, because Qt reads the folder in the
    // background and the list may still be empty when the dialog appears.
    camera.TakeModal(
        QStringLiteral("load_file"),
        [&] {
            ndis::ConfigFileDialog(ndis::FileChoice::Open, configuration, &window, messages, noHelp)
                .exec();
        },
        500);
    camera.TakeModal(
        QStringLiteral("save_file"),
        [&] {
            ndis::ConfigFileDialog(ndis::FileChoice::Save, configuration, &window, messages, noHelp)
                .exec();
        },
        500);
    camera.TakeModal(QStringLiteral("message_save_changes"), [&] {
        messages.Show(ndis::AskYesNoCancel(
                          ndis::FormatMessage(ndis::TextSaveQuestion, configuration.c_str())),
                      &window);
    });
    camera.TakeModal(QStringLiteral("message_channel_limit"), [&] {
        ndis::Message limit = ndis::FormatMessage(ndis::TextChannelLimitReport, "Default",
                                                  "Hamburg", "Default", 2, 1);
        // The advice is a table text of its own, appended here so that both appear in one box; the
        // report has to be complete before it is moved into Inform.
        limit.text += ndis::FormatString(ndis::TextChannelLimitAdvice, "Default");
        messages.Show(ndis::Inform(std::move(limit)), &window);
    });
    // The save's own words, one box each.
    const std::pair<const char*, ndis::MessageBox> saveReports[] = {
        {"message_not_regular_file",
         ndis::Warn(ndis::FormatMessage(ndis::TextSaveNotRegularFile, configuration.c_str()))},
        {"message_not_durable",
         ndis::Warn(ndis::FormatMessage(ndis::TextSaveNotDurable, configuration.c_str()))},
        {"message_attributes_not_kept",
         ndis::Warn(ndis::FormatMessage(ndis::TextSaveAttributesNotKept, configuration.c_str(),
                                        "owner, group, ACL"))},
        {"message_link_not_followed",
         ndis::Warn(ndis::FormatMessage(ndis::TextLinkNotFollowed, configuration.c_str()))},
        {"message_file_being_written",
         ndis::Warn(ndis::FormatMessage(ndis::TextFileBeingWritten, configuration.c_str()))},
        {"message_incomplete_load",
         ndis::Warn(ndis::FormatMessage(ndis::TextSaveOverIncompleteLoad, configuration.c_str()))},
    };
    for (const auto& [name, report] : saveReports) {
        // A lambda cannot capture a structured binding in C++17, so the report is captured by
        // reference under a new name.
        camera.TakeModal(QString::fromLatin1(name),
                         [&, &shown = report] { messages.Show(shown, &window); });
    }

    // Four controllers found: the boxes of controllers 4 to 15 are disabled.
    session.Controllers.ControllerCount = 4;
    camera.TakeModal(QStringLiteral("local_settings"),
                     [&] { editors.ForMainDialog().settings->Run(0, &window); });
    // A copy, so that the long texts set below can be undone after their picture; the PPP ID check
    // further down then starts from the loaded settings.
    const ndis::SystemSettings stored = session.Config.system;
    // This value and the two after it have 16 characters each.
    session.Config.system.x121Address = "2624589012345678";
    session.Config.system.nui = "NUI-of-sixteen16";
    session.Config.system.pppId = "hamburg-altona-2";
    camera.TakeModal(QStringLiteral("local_settings_long_texts"),
                     [&] { editors.ForMainDialog().settings->Run(0, &window); });
    session.Config.system = stored;
    // The check before saving finds no local PPP ID; OK on its question opens the settings there
    // and nothing is saved. Should it save after all, it writes beside the pictures.
    session.Config.system.pppId.clear();
    session.Config.filePath = std::string(argv[1]) + "/not-saved.cfg";
    // One click on Save opens two windows in turn, so two timers are set before it. At about 100
    // ms this one presses the default button of the question, which lets the settings open; at
    // about 300 ms the camera takes the settings and rejects them, and the click returns. The
    // camera's delay must stay the longer one, with time between them for the settings to appear.
    // If no question is open, nothing is pressed here.
    QTimer::singleShot(100, [] {
        if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            question->defaultButton()->click();
        }
    });
    camera.TakeModal(
        QStringLiteral("local_settings_ppp_id"),
        [&] { window.control<QPushButton>(ndis::MainSave)->click(); }, 300);

    help.ShowTopic(ndis::HelpMainWindow);
    // The viewer is not modal, so ShowTopic returns while it is open and Take can be called
    // directly. Window() may give null, in which case there is nothing to take.
    if (QWidget* viewer = help.Window()) {
        camera.Take(*viewer, QStringLiteral("help_viewer"));
    }
    help.Close();
    window.hide();
    return camera.ok ? 0 : 1;
}
