#pragma once

// The results of the program's modal windows, the system's standard codes.
enum TDialogResult : int {
    ResultOK = 1,
    ResultCancel = 2,
    ResultYes = 6,
    ResultNo = 7,
};
