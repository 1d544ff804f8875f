#include "gui/control_labels.h"

#include "resources/catalogue.h"
#include "resources/strings.h"

#include <algorithm>

namespace ndis {

namespace {

// How far a label may reach into its field, or stand above it, in dialog units: the templates
// place labels by eye.
constexpr int Overlap = 2;
constexpr int GapAbove = 4;
// How far a unit ("sec", "B channels") may stand to the right of its field.
constexpr int UnitGap = 8;
// A centred text this close to the top is the dialog's heading.
constexpr int HeadingBand = 27;
// A drop-down box's template height includes its list; closed it is one line high.
constexpr int ClosedComboHeight = 12;

struct Box
{
    int left;
    int top;
    int right;
    int bottom;
};

// Right and bottom lie just outside the control, so boxes that only touch do not overlap. A
// drop-down box at y 20 with height 60 ends at 32, not 80; otherwise labels beside its hidden list
// would count as on its row.
Box BoxOf(const ControlTemplate& control)
{
    const int height = control.kind == ControlKind::ComboDropDown
                           ? std::min(control.height, ClosedComboHeight)
                           : control.height;
    return {control.x, control.y, control.x + control.width, control.y + height};
}

bool IsStaticText(const ControlTemplate& control)
{
    const bool text = control.kind == ControlKind::TextLeft ||
                      control.kind == ControlKind::TextCentre ||
                      control.kind == ControlKind::TextRight;
    // A separator such as "/" between two fields names neither.
    return text && std::any_of(control.text.begin(), control.text.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
           });
}

bool NamesByItsCaption(const ControlTemplate& control)
{
    return control.kind == ControlKind::CheckBox || control.kind == ControlKind::RadioButton ||
           IsStaticText(control);
}

bool TakesAName(ControlKind kind)
{
    return kind == ControlKind::Edit || kind == ControlKind::ComboDropDown;
}

// The innermost group box around the control's top left corner.
std::optional<std::size_t> GroupOf(const DialogTemplate& dialogTemplate, const Box& box)
{
    std::optional<std::size_t> found;
    int foundArea = 0;
    for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
        const ControlTemplate& group = dialogTemplate.controls[i];
        if (group.kind != ControlKind::GroupBox) {
            continue;
        }
        const Box g = BoxOf(group);
        const int area = group.width * group.height;
        // Only the corner has to lie inside, so a control that sticks out of its group box still
        // belongs to it. Of two boxes with equal area the first in the template stays.
        if (box.left >= g.left && box.left < g.right && box.top >= g.top && box.top < g.bottom &&
            (!found || area < foundArea)) {
            found = i;
            foundArea = area;
        }
    }
    return found;
}

// The neighbour whose caption names the field at `index`: the closest one before it on its row,
// else the closest text above it.
std::optional<std::size_t> NamingNeighbour(const DialogTemplate& dialogTemplate, std::size_t index)
{
    const Box field = BoxOf(dialogTemplate.controls[index]);
    const auto group = GroupOf(dialogTemplate, field);
    std::optional<std::size_t> before;
    std::optional<std::size_t> above;
    for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
        const ControlTemplate& other = dialogTemplate.controls[i];
        if (i == index || !NamesByItsCaption(other)) {
            continue;
        }
        const Box box = BoxOf(other);
        // Two controls outside every group box both have an empty group and compare equal, so one
        // may still name the other.
        if (GroupOf(dialogTemplate, box) != group) {
            continue;
        }
        const bool sameRow = box.top < field.bottom && field.top < box.bottom;
        // With a field at left 60, a label ending at 62 still counts as before it, one ending at
        // 63 does not. The one reaching furthest right wins.
        if (sameRow && box.right <= field.left + Overlap &&
            (!before || box.right > BoxOf(dialogTemplate.controls[*before]).right)) {
            before = i;
        }
        const bool overColumn = box.left < field.right && field.left < box.right;
        // For a field whose top is 40 the text must end between 36 and 40; unlike on the row, no
        // overlap is allowed and check boxes do not count.
        if (IsStaticText(other) && overColumn && box.bottom <= field.top &&
            box.bottom >= field.top - GapAbove &&
            (!above || box.bottom > BoxOf(dialogTemplate.controls[*above]).bottom)) {
            above = i;
        }
    }
    return before ? before : above;
}

std::string ShownCaption(const ControlTemplate& control)
{
    return ReadableCaption(CatalogueText(control.text));
}

// The text just right of the field on its row that is no other field's label: its unit.
std::optional<std::size_t> UnitText(const DialogTemplate& dialogTemplate, std::size_t index,
                                    const std::vector<ControlLabel>& labels)
{
    const Box field = BoxOf(dialogTemplate.controls[index]);
    const auto group = GroupOf(dialogTemplate, field);
    std::optional<std::size_t> unit;
    for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
        const ControlTemplate& other = dialogTemplate.controls[i];
        const Box box = BoxOf(other);
        const bool labelsAField = std::any_of(labels.begin(), labels.end(),
                                              [i](const auto& l) { return l.labelIndex == i; });
        if (!IsStaticText(other) || labelsAField || GroupOf(dialogTemplate, box) != group) {
            continue;
        }
        const bool sameRow = box.top < field.bottom && field.top < box.bottom;
        if (sameRow && box.left >= field.right - Overlap && box.left <= field.right + UnitGap &&
            (!unit || box.left < BoxOf(dialogTemplate.controls[*unit]).left)) {
            unit = i;
        }
    }
    return unit;
}

// A caption with a further part after it: "Enable inactivity timeout:" and "sec" read as
// "Enable inactivity timeout, sec".
std::string WithoutColon(std::string caption)
{
    while (!caption.empty() && (caption.back() == ':' || caption.back() == ' ')) {
        caption.pop_back();
    }
    return caption;
}

std::string WithPart(const std::string& caption, std::string_view part)
{
    return WithoutColon(caption) + ", " + std::string(part);
}

// Blanks run together and the sentence's comma or full stop dropped: "sec  (blocktime)." reads
// as "sec (blocktime)".
std::string UnitCaption(const ControlTemplate& text)
{
    std::string unit;
    for (const char c : ShownCaption(text)) {
        if (c != ' ' || unit.empty() || unit.back() != ' ') {
            unit += c;
        }
    }
    while (!unit.empty() && (unit.back() == ',' || unit.back() == '.')) {
        unit.pop_back();
    }
    return unit;
}

// Fields that one caption names together, such as the four parts of an IP address, are told
// apart by their place: "Partner IP addr., part 2 of 4".
void NumberParts(const DialogTemplate& dialogTemplate, std::vector<ControlLabel>& labels)
{
    const auto& controls = dialogTemplate.controls;
    std::vector<std::string> shared(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (controls[i].kind == ControlKind::Edit && controls[i].accessibleName.empty()) {
            shared[i] = labels[i].name;
        }
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (shared[i].empty()) {
            continue;
        }
        const auto count = std::count(shared.begin(), shared.end(), shared[i]);
        if (count > 1) {
            const auto place = std::count(shared.begin(), shared.begin() + i, shared[i]) + 1;
            labels[i].name =
                FormatText(CatalogueText("%s, part %d of %d"), WithoutColon(shared[i]).c_str(),
                           static_cast<int>(place), static_cast<int>(count));
        }
    }
}

} // namespace

std::string DialogHeading(const DialogTemplate& dialogTemplate)
{
    const ControlTemplate* heading = nullptr;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        if (control.kind == ControlKind::TextCentre && control.y < HeadingBand &&
            (!heading || control.y < heading->y)) {
            heading = &control;
        }
    }
    return heading ? ShownCaption(*heading) : std::string();
}

std::string ReadableCaption(std::string_view caption)
{
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            // Skipping the second mark keeps it from being taken for a mnemonic: "&Save && E&xit"
            // becomes "Save & Exit".
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                text += '&';
                ++i;
            }
            continue;
        }
        text += caption[i];
    }
    const auto first = text.find_first_not_of(" \t\n");
    // A caption of blanks alone ends here, as substr would throw on a start of npos.
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

std::vector<ControlLabel> LabelControls(const DialogTemplate& dialogTemplate)
{
    const auto& controls = dialogTemplate.controls;
    std::vector<ControlLabel> labels(controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& control = controls[i];
        ControlLabel& label = labels[i];
        const auto group = GroupOf(dialogTemplate, BoxOf(control));
        const std::string groupCaption = group ? ShownCaption(controls[*group]) : "";
        if (!control.accessibleName.empty()) {
            label.name = CatalogueText(control.accessibleName);
        } else if (control.kind == ControlKind::GroupBox) {
            label.name = ShownCaption(control);
        } else if (control.kind == ControlKind::ListBox) {
            label.name = groupCaption;
        } else if (TakesAName(control.kind)) {
            label.labelIndex = NamingNeighbour(dialogTemplate, i);
            label.name =
                label.labelIndex ? ShownCaption(controls[*label.labelIndex]) : groupCaption;
            if (label.labelIndex && !IsStaticText(controls[*label.labelIndex])) {
                label.labelIndex.reset(); // a button cannot be a buddy
            }
        }
        if (IsInteractive(control.kind) && groupCaption != label.name) {
            label.description = groupCaption;
        }
    }
    NumberParts(dialogTemplate, labels);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].kind != ControlKind::Edit || !controls[i].accessibleName.empty()) {
            continue;
        }
        if (const auto unit = UnitText(dialogTemplate, i, labels)) {
            labels[i].name = WithPart(labels[i].name, UnitCaption(controls[*unit]));
        }
    }
    return labels;
}

} // namespace ndis
