#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace ndis {

enum class ControlKind {
    PushButton,
    DefaultPushButton,
    CheckBox,    // automatic: a click toggles it
    RadioButton, // automatic: a click checks it and clears the others of its dialog
    Edit,
    ComboDropDown, // drop-down list with an edit field
    ListBox,
    GroupBox,
    TextLeft,
    TextCentre,
    TextRight,
    BlackFrame,
    BlackRectangle,
    WhiteRectangle,
    Icon, // the text names the icon resource
};

// Controls the user works with, which can take the focus; the others are decoration and text.
constexpr bool IsInteractive(ControlKind kind)
{
    switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::Edit:
    case ControlKind::ComboDropDown:
    case ControlKind::ListBox:
        return true;
    default:
        return false;
    }
}

// Style flags of a control, as the templates give them.
enum ControlStyle : std::uint32_t {
    StyleNone = 0,
    StyleTabStop = 1u << 0,
    StyleGroup = 1u << 1,
    StyleHidden = 1u << 2,
    StyleDisabled = 1u << 3,
    StyleSorted = 1u << 4,
    StyleOwnerDrawn = 1u << 5,
    StyleNotify = 1u << 6,
    StyleVScroll = 1u << 7,
    StyleBorder = 1u << 8,
    StyleNoIntegralHeight = 1u << 9,
    StyleAutoHScroll = 1u << 10,
    StylePassword = 1u << 11,
};

// Style flags of the dialog window itself.
enum DialogStyle : std::uint32_t {
    DialogVisible = 1u << 0,
    DialogCaption = 1u << 1,
    DialogSystemMenu = 1u << 2,
    DialogMinimiseBox = 1u << 3,
    DialogModalFrame = 1u << 4,
};

inline constexpr std::uint32_t ModalDialog = DialogCaption | DialogSystemMenu | DialogModalFrame;

// The program's templates by number.
enum TemplateId : int {
    TemplateAbout = 100,
    TemplateLocalSettings = 104,
    TemplatePartner = 105,
    TemplateProfile = 106,
    TemplatePhoneNumber = 108,
    TemplateRestart = 125,
    TemplateMain = 132,
};

// Control ids that several templates share; each template's own ids are named in its header.
enum SharedControl : int {
    NoControlId = -1,
    ButtonOk = 1,
    ButtonCancel = 2,
    ButtonHelp = 1000,
    DialogIcon = 1081, // icon resource 2 at the top left
};

// Positions and sizes are in dialog units; texts are Windows-1252 bytes.
struct ControlTemplate
{
    int id;
    ControlKind kind;
    std::string_view text;
    int x;
    int y;
    int width;
    int height;
    std::uint32_t style;
    // What a screen reader calls the control where its caption and its neighbours say too little.
    std::string_view accessibleName = {};
};

struct DialogTemplate
{
    int id;
    std::string_view caption;
    int x;
    int y;
    int width; // client area
    int height;
    std::string_view fontName;
    int pointSize;
    std::uint32_t style;
    std::span<const ControlTemplate> controls; // template order, which is the tab order
};

// Every template of the program.
std::span<const DialogTemplate* const> AllTemplates();

// The template of that number, or null when the program has none.
const DialogTemplate* TemplateById(int id);

} // namespace ndis
