/*
 * Handles queued events by hand in four fixed rounds, and polls up to 100 times, sleeping 10 ms
 * each, for a window to appear.
 */
#include "bench/support/gui/settle.h"

#include <wx/app.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace suite::bench {

void Settle()
{
    for (int round = 0; round < 4; ++round) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

void SettleUntilShown(wxWindow& window)
{
    for (int attempt = 0; attempt < 100 && !window.IsShownOnScreen(); ++attempt) {
        Settle();
        wxMilliSleep(10);
    }
    Settle();
}

}  // namespace suite::bench
