#pragma once

#include "resources/templates.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ndis {

// What a screen reader says for one control of a template. Texts are Windows-1252 bytes without
// mnemonic marks and without blanks at their ends.
struct ControlLabel
{
    std::string name;        // empty: the control's own caption names it
    std::string description; // the caption of the group box around it, where it differs
    std::optional<std::size_t> labelIndex; // the text control that names it, for its buddy
};

// The templates give controls no names of their own, so a field is named as a reader of the
// dialog sees it: by the text, check box or radio button just before it on its row, else by the
// text just above it, else by the caption of its group box; a list by its group box. Only
// neighbours in the same group box count. Fields that share one caption are numbered as its
// parts, and a field with its unit just right of it has the unit in its name. A control's own
// accessible name in the template wins. One entry per control, in template order.
std::vector<ControlLabel> LabelControls(const DialogTemplate& dialogTemplate);

// The centred text at the top of the dialog, above its divider; empty where there is none.
std::string DialogHeading(const DialogTemplate& dialogTemplate);

// A caption as it is read: "&&" becomes "&", a single "&" goes, blanks at the ends are cut.
std::string ReadableCaption(std::string_view caption);

} // namespace ndis
