/*
 * Edits an existing profile or proposes a new one, and commits it to the session's configuration
 * when OK passes the checks. The values travel as one ProfileEntries: it is spread over the
 * controls at the start and gathered from them again on OK. Four rules enable just the fields that
 * the current choices call for; they run once after filling and again on the clicks that affect
 * them. The click handlers then lead the user to a value that is still missing. The editor class
 * at the end runs the dialog modally.
 */
#include "dialogs/profile_dialog.h"

#include "config/format_limits.h"
#include "dialogs/field_text.h"
#include "fields/character_classes.h"
#include "gui/drawing.h"
#include "gui/help_command.h"
#include "gui/picture_spot.h"
#include "platform/qt_text.h"
#include "resources/profile_template.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ndis {
namespace {

// The fields' lengths: four digits for counts and seconds, up to ProfileChannelCeiling B
// channels.
constexpr int SecondsLength = 4;
constexpr int ChannelsLength = 3;

} // namespace

// A null profile means a new one; only then are the two texts used, to propose a name. The same
// pointer goes to the check and the commit on OK, so the record must stay alive while the dialog
// is open.
ProfileDialog::ProfileDialog(Session& appSession, const Platform& seams, ProfileRecord* edited,
                             const QString& profileBoxText, const QString& partnerName,
                             QWidget* parent)
    : TemplateDialog(TemplateProfile, parent), session(appSession), platform(seams),
      helpContext(session, HelpProfile, HelpPartner), profile(edited), nameField(platform.beep),
      maxFailField(platform.beep), blockTimeField(platform.beep),
      inactivityTimeoutField(platform.beep), maxConnectionTimeField(platform.beep),
      staticCountField(platform.beep), dynamicFromField(platform.beep),
      dynamicUpToField(platform.beep), nameEdit(control<QLineEdit>(ProfileName)),
      staticButton(control<QRadioButton>(ProfileStatic)),
      dynamicButton(control<QRadioButton>(ProfileDynamic)),
      blockingDisabledBox(control<QCheckBox>(ProfileBlockingDisabled)),
      inactivityTimeoutBox(control<QCheckBox>(ProfileInactivityTimeoutEnabled)),
      maxConnectionTimeBox(control<QCheckBox>(ProfileMaxConnectionTimeEnabled))
{
    new PictureSpot(*this, ProfileHeaderBox, TranslatedText("ZELMAR"));
    // The fields have to be bound before ShowEntries or ShowNewProfile writes values through them.
    BindFields();
    if (profile) {
        ShowEntries(ProfileEntriesOf(profile));
        control<QPushButton>(ButtonOk)->setFocus();
    } else {
        ShowNewProfile(profileBoxText, partnerName);
    }
    // Filling the controls uses setChecked, which sends no clicked signal, so each rule is applied
    // by hand once the buttons have their initial state.
    ApplyChannelModeRule();
    ApplyBlockingRule();
    ApplyInactivityRule();
    ApplyMaxConnectionTimeRule();

    connect(staticButton, &QRadioButton::clicked, this, &ProfileDialog::OnStaticClicked);
    connect(dynamicButton, &QRadioButton::clicked, this, &ProfileDialog::OnDynamicClicked);
    connect(blockingDisabledBox, &QCheckBox::clicked, this,
            &ProfileDialog::OnBlockingDisabledClicked);
    connect(inactivityTimeoutBox, &QCheckBox::clicked, this,
            &ProfileDialog::OnInactivityTimeoutClicked);
    connect(maxConnectionTimeBox, &QCheckBox::clicked, this,
            &ProfileDialog::OnMaxConnectionTimeClicked);
    connect(control<QPushButton>(ButtonOk), &QPushButton::clicked, this,
            &ProfileDialog::OnOkClicked);
    connect(control<QPushButton>(ButtonCancel), &QPushButton::clicked, this,
            &ProfileDialog::reject);
    connect(control<QPushButton>(ButtonHelp), &QPushButton::clicked, this,
            &ProfileDialog::OnHelpClicked);
}

void ProfileDialog::BindFields()
{
    nameField.BindToControl(this, ProfileName);
    nameField.RefuseCharacters(ProfileNameEnds);
    nameEdit->setMaxLength(static_cast<int>(NameCapacity));
    // Each row holds a reference to a member field, so the loop binds the real fields and not
    // copies. The number of tries and the channel counts start at 1, while the times may be 0. The
    // length limits the digits typed: 4 stops at 9999 and 3 at 999, apart from the range given to
    // the field.
    const struct
    {
        NumericEdit& field;
        int id;
        std::int32_t lowest;
        std::int32_t highest;
        int length;
    } numbers[] = {
        {maxFailField, ProfileMaxFail, 1, ProfileSecondsCeiling, SecondsLength},
        {blockTimeField, ProfileBlockTime, 0, ProfileSecondsCeiling, SecondsLength},
        {inactivityTimeoutField, ProfileInactivityTimeout, 0, ProfileSecondsCeiling, SecondsLength},
        {maxConnectionTimeField, ProfileMaxConnectionTime, 0, ProfileSecondsCeiling, SecondsLength},
        {staticCountField, ProfileStaticCount, 1, ProfileChannelCeiling, ChannelsLength},
        {dynamicFromField, ProfileDynamicFrom, 1, ProfileChannelCeiling, ChannelsLength},
        {dynamicUpToField, ProfileDynamicUpTo, 1, ProfileChannelCeiling, ChannelsLength},
    };
    for (const auto& number : numbers) {
        number.field.BindToControl(this, number.id, number.lowest, number.highest);
        control<QLineEdit>(number.id)->setMaxLength(number.length);
    }
}

// Writes only the values that are in force and leaves the others empty. A static profile, for
// example, leaves both dynamic fields empty, so switching to dynamic later finds 0 there and moves
// the focus to the first of them. Boxes are checked here but not cleared, so this expects a
// freshly built dialog.
void ProfileDialog::ShowEntries(const ProfileEntries& shown)
{
    nameField.SetText(FromCp1252(shown.name));
    // The flag is stored in the negative: the two numbers count only while blocking is not
    // disabled.
    if (!shown.blockingDisabled) {
        maxFailField.SetValue(shown.maxFail);
        blockTimeField.SetValue(shown.blockTime);
    } else {
        blockingDisabledBox->setChecked(true);
    }
    if (shown.dynamic) {
        dynamicButton->setChecked(true);
        dynamicFromField.SetValue(shown.dynamicFrom);
        dynamicUpToField.SetValue(shown.dynamicUpTo);
    } else {
        staticButton->setChecked(true);
        staticCountField.SetValue(shown.staticCount);
    }
    if (shown.inactivityTimeoutEnabled) {
        inactivityTimeoutBox->setChecked(true);
        inactivityTimeoutField.SetValue(shown.inactivityTimeout);
    }
    if (shown.maxConnectionTimeEnabled) {
        maxConnectionTimeBox->setChecked(true);
        maxConnectionTimeField.SetValue(shown.maxConnectionTime);
    }
}

void ProfileDialog::ShowNewProfile(const QString& profileBoxText, const QString& partnerName)
{
    // The partner dialog's fields hold only what the code page can, as this one's do.
    ProfileEntries shown = ProfileEntriesOf(nullptr);
    // A text that the code page cannot hold is passed on as an empty name instead of stopping the
    // dialog.
    shown.name =
        ProposedProfileName(session.Config, ToCp1252(profileBoxText).value_or(std::string()),
                            ToCp1252(partnerName).value_or(std::string()));
    ShowEntries(shown);
    // Selected whole, so that typing replaces it, with its beginning in view.
    const int length = static_cast<int>(nameEdit->text().size());
    // A negative length selects backwards: for a name of 12 characters the selection starts at 12
    // and runs to 0, which leaves the cursor at the beginning.
    nameEdit->setSelection(length, -length);
    nameEdit->setFocus();
}

void ProfileDialog::paintEvent(QPaintEvent* /*event*/)
{
    PaintDecoration(*this, session.HeaderBitmap, ProfileHeaderBox, LightGreyKey);
}

// Every id must belong to a control of this template, since the result of the lookup is used
// without a test.
void ProfileDialog::Enable(std::initializer_list<int> ids, bool enabled)
{
    for (const int id : ids) {
        control<QWidget>(id)->setEnabled(enabled);
    }
}

// Labels change together with their fields. Only the static button is asked, so the dynamic fields
// are enabled whenever it is not checked.
void ProfileDialog::ApplyChannelModeRule()
{
    const bool isStatic = staticButton->isChecked();
    Enable({ProfileStaticCount, ProfileStaticChannelsLabel}, isStatic);
    Enable({ProfileDynamicFrom, ProfileDynamicUpTo, ProfileDynamicFromLabel, ProfileUpToLabel,
            ProfileUpToChannelsLabel},
           !isStatic);
}

// Negated, because a checked box means that blocking is off and its numbers do not apply.
void ProfileDialog::ApplyBlockingRule()
{
    Enable({ProfileMaxFail, ProfileBlockTime, ProfileTryLabel, ProfileTimesLabel,
            ProfileBlockForLabel, ProfileBlockSecondsLabel},
           !blockingDisabledBox->isChecked());
}

void ProfileDialog::ApplyInactivityRule()
{
    Enable({ProfileInactivityTimeout, ProfileInactivitySecondsLabel},
           inactivityTimeoutBox->isChecked());
}

void ProfileDialog::ApplyMaxConnectionTimeRule()
{
    Enable({ProfileMaxConnectionTime, ProfileMaxConnectionSecondsLabel},
           maxConnectionTimeBox->isChecked());
}

// An empty field reads as 0, so each "empty or 0" below is a value of 0.

void ProfileDialog::OnStaticClicked()
{
    // The rule comes before the focus change here and in the other handlers, because a disabled
    // control cannot take the focus.
    ApplyChannelModeRule();
    if (staticCountField.GetValue() == 0) {
        Focus(ProfileStaticCount);
    }
}

// Only the first missing value gets the focus. With the lower count at 2 and the upper one empty,
// the focus goes to the upper field; with both empty, to the lower.
void ProfileDialog::OnDynamicClicked()
{
    ApplyChannelModeRule();
    if (dynamicFromField.GetValue() == 0) {
        Focus(ProfileDynamicFrom);
    } else if (dynamicUpToField.GetValue() == 0) {
        Focus(ProfileDynamicUpTo);
    }
}

void ProfileDialog::OnBlockingDisabledClicked()
{
    ApplyBlockingRule();
    // Both fields have just been disabled, so there is nothing to fill in.
    if (blockingDisabledBox->isChecked()) {
        return;
    }
    // Max. fail comes first on the form, so it wins when both are missing.
    if (blockTimeField.GetValue() == 0) {
        Focus(ProfileBlockTime);
    }
    if (maxFailField.GetValue() == 0) {
        Focus(ProfileMaxFail);
    }
}

// Here the warning comes when the limit is switched off. It only informs: the box stays cleared,
// and the number stays in its disabled field.
void ProfileDialog::OnInactivityTimeoutClicked()
{
    ApplyInactivityRule();
    if (!inactivityTimeoutBox->isChecked()) {
        platform.messages.Show(Warn(FormatMessage(TextNoInactivityTimeoutWarning)), this);
    } else if (inactivityTimeoutField.GetValue() == 0) {
        Focus(ProfileInactivityTimeout);
    }
}

// The opposite case to the inactivity box: the warning comes when the limit is switched on without
// a value. A number left from before survives clearing and checking the box again, so 30 still in
// the field brings neither focus change nor warning.
void ProfileDialog::OnMaxConnectionTimeClicked()
{
    ApplyMaxConnectionTimeRule();
    if (maxConnectionTimeBox->isChecked() && maxConnectionTimeField.GetValue() == 0) {
        Focus(ProfileMaxConnectionTime);
        platform.messages.Show(Warn(FormatMessage(TextMaxConnectionTimeWarning)), this);
    }
}

// Reads every field, disabled ones included, so a number may be left over or 0 while its option is
// off. For a static profile opened and not switched, dynamicFrom and dynamicUpTo are both 0. The
// flags taken alongside tell which numbers apply.
ProfileEntries ProfileDialog::Entries() const
{
    ProfileEntries entries;
    entries.name = FieldBytes(nameEdit->text(), NameCapacity);
    // Trimmed before the check, so a name made only of blanks is judged as an empty one.
    TrimWhitespace(entries.name);
    entries.blockingDisabled = blockingDisabledBox->isChecked();
    entries.maxFail = maxFailField.GetValue();
    entries.blockTime = blockTimeField.GetValue();
    entries.dynamic = dynamicButton->isChecked();
    entries.staticCount = staticCountField.GetValue();
    entries.dynamicFrom = dynamicFromField.GetValue();
    entries.dynamicUpTo = dynamicUpToField.GetValue();
    entries.inactivityTimeoutEnabled = inactivityTimeoutBox->isChecked();
    entries.inactivityTimeout = inactivityTimeoutField.GetValue();
    entries.maxConnectionTimeEnabled = maxConnectionTimeBox->isChecked();
    entries.maxConnectionTime = maxConnectionTimeField.GetValue();
    return entries;
}

// The controls are read once, so the values that were checked are exactly the values that are
// committed. The dialog closes only after both steps succeed.
void ProfileDialog::OnOkClicked()
{
    const ProfileEntries entries = Entries();
    if (const std::optional<ProfileProblem> problem =
            CheckProfileEntries(session.Config, profile, entries)) {
        platform.messages.Show(Inform(problem->message), this);
        // This refusal also puts the name back, so the next OK does not fail on it again. Other
        // refusals leave the input as typed for the user to correct.
        if (problem->message.id == TextRenameDefault) {
            nameField.SetText(QStringLiteral("Default"));
        }
        // A problem may belong to no single field; the focus is then left alone, because
        // FieldControl has no control to offer for None.
        if (problem->field != ProfileField::None) {
            Focus(FieldControl(problem->field));
        }
        return;
    }
    // Null means that no record could be stored. The dialog stays open with its input, and
    // LastCommittedProfile keeps its former value.
    ProfileRecord* committed = CommitProfile(session.Config, profile, entries);
    if (!committed) {
        platform.messages.Show(Warn(FormatMessage(TextMemoryLowProfile)), this);
        return;
    }
    // Set before closing, because a caller that passed null for a new profile has no pointer to
    // the record of its own.
    session.LastCommittedProfile = committed;
    accept();
}

void ProfileDialog::OnHelpClicked()
{
    HelpCommand(session, platform.help);
}

void ProfileDialog::Focus(int id)
{
    control<QWidget>(id)->setFocus();
}

// Without a default branch, a compiler can warn when a new ProfileField has no case here. None
// falls through to NoControlId, which must not be passed to Focus.
int ProfileDialog::FieldControl(ProfileField field)
{
    switch (field) {
    case ProfileField::None:
        break;
    case ProfileField::Name:
        return ProfileName;
    case ProfileField::MaxFail:
        return ProfileMaxFail;
    case ProfileField::BlockTime:
        return ProfileBlockTime;
    case ProfileField::StaticCount:
        return ProfileStaticCount;
    case ProfileField::DynamicFrom:
        return ProfileDynamicFrom;
    case ProfileField::DynamicUpTo:
        return ProfileDynamicUpTo;
    case ProfileField::InactivityTimeout:
        return ProfileInactivityTimeout;
    case ProfileField::MaxConnectionTime:
        return ProfileMaxConnectionTime;
    }
    return NoControlId;
}

// The session is kept by reference and must outlive the editor.
ProfileDialogEditor::ProfileDialogEditor(Session& appSession, const Platform& seams)
    : session(appSession), platform(seams)
{
}

// Returns only after the dialog has closed. On Ok the committed record is found in the session's
// LastCommittedProfile; on Cancel this dialog has committed nothing.
DialogResult ProfileDialogEditor::Run(ProfileRecord* profile, const QString& profileBoxText,
                                      const QString& partnerNameText, QWidget* parent)
{
    ProfileDialog dialog(session, platform, profile, profileBoxText, partnerNameText, parent);
    return dialog.exec() == QDialog::Accepted ? DialogResult::Ok : DialogResult::Cancel;
}

} // namespace ndis
