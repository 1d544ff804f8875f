#pragma once

namespace ndis {

// How a modal dialog of the program ended; the numbers are the dialogs' own results.
enum class DialogResult : int {
    Ok = 1,
    Cancel = 2,
};

} // namespace ndis
