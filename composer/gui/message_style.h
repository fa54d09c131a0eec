#pragma once
// How Tramelo's boxes look: Spanish buttons, and the small box Tramelo has always had (at
// least 200 x 120, the message a quarter of the way in), its centre across the middle of the
// main frame and a third of the way down. Set once as the program starts.

#include "suite/gui/message_window.h"

namespace tramelo {

suite::MessageStyle TrameloMessageStyle();

}  // namespace tramelo
