// Whether a modal dialog is up, which blocks swiping on the letter wheel.
// No modal dialog exists yet, so none is ever showing; the screen layer
// decides what counts as one when it adds them.
//
//   if (DialogController::IsDialogShowing()) return;
//
// Main thread only.
#pragma once

class DialogController {
public:
    static bool IsDialogShowing() { return false; }
};
