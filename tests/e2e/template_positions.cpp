// Writes where the controls of every dialog template lie, as JSON, for the end-to-end flows:
//   {"templates": {"<template id>": {"width": W, "height": H,
//                  "controls": {"<control id>": {"kind": "PushButton", "x": X, "y": Y,
//                                                "width": W, "height": H}, ...}}, ...}}
// Sizes and positions are in dialog units; controls without an id are left out.
#include "resources/templates.h"

#include <fstream>
#include <iostream>
#include <ostream>
#include <string_view>

namespace {

using ndis::ControlKind;

// The returned text goes between quotes in the JSON with no escaping, so a name must hold no quote
// or backslash.
std::string_view KindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::PushButton:
        return "PushButton";
    case ControlKind::DefaultPushButton:
        return "DefaultPushButton";
    case ControlKind::CheckBox:
        return "CheckBox";
    case ControlKind::RadioButton:
        return "RadioButton";
    case ControlKind::Edit:
        return "Edit";
    case ControlKind::ComboDropDown:
        return "ComboDropDown";
    case ControlKind::ListBox:
        return "ListBox";
    case ControlKind::GroupBox:
        return "GroupBox";
    case ControlKind::TextLeft:
        return "TextLeft";
    case ControlKind::TextCentre:
        return "TextCentre";
    case ControlKind::TextRight:
        return "TextRight";
    case ControlKind::BlackFrame:
        return "BlackFrame";
    case ControlKind::BlackRectangle:
        return "BlackRectangle";
    case ControlKind::WhiteRectangle:
        return "WhiteRectangle";
    case ControlKind::Icon:
        return "Icon";
    }
    // A value without a case above lands here, so the output stays valid JSON instead of the run
    // stopping.
    return "Unknown";
}

void WriteControls(const ndis::DialogTemplate& dialog, std::ostream& out)
{
    // Stays empty until a control has been written, and a skipped control does not change it. If
    // the first control has no id and two with ids follow, the output gets one comma, between
    // those two.
    const char* separator = "";
    for (const ndis::ControlTemplate& control : dialog.controls) {
        // The id is the key of the control's JSON object, so controls sharing this value could not
        // be told apart there.
        if (control.id == ndis::NoControlId) {
            continue;
        }
        out << separator << "\n      \"" << control.id << "\": {\"kind\": \""
            << KindName(control.kind) << "\", \"x\": " << control.x << ", \"y\": " << control.y
            << ", \"width\": " << control.width << ", \"height\": " << control.height << "}";
        separator = ",";
    }
}

void WriteTemplates(std::ostream& out)
{
    out << "{\"templates\": {";
    const char* separator = "";
    for (const ndis::DialogTemplate* dialog : ndis::AllTemplates()) {
        out << separator << "\n  \"" << dialog->id << "\": {\"width\": " << dialog->width
            << ", \"height\": " << dialog->height << ", \"controls\": {";
        WriteControls(*dialog, out);
        // Closes the controls object and then the template's own, both opened before WriteControls
        // ran.
        out << "}}";
        separator = ",";
    }
    out << "\n}}\n";
}

} // namespace

int main(int argc, char** argv)
{
    // argc counts the program name too, so 2 means exactly one argument. The exit status differs
    // from the 1 of a failed write.
    if (argc != 2) {
        std::cerr << "usage: template_positions OUTPUT.json\n";
        return 64;
    }
    // A failed open is not checked here: the stream then ignores what is written to it and still
    // reads as failed at the test below.
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    WriteTemplates(out);
    // Closing flushes what is still buffered, so the check must come after it, or an error in the
    // last block would go unnoticed.
    out.close();
    if (!out) {
        std::cerr << "template_positions: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
