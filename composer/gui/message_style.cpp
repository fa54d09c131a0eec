/*
 * Fills in the style of Tramelo's message boxes.
 */
#include "composer/gui/message_style.h"

namespace tramelo {

suite::MessageStyle TrameloMessageStyle()
{
    suite::MessageStyle style;
    style.language = suite::SpanishMessageLanguage();
    style.placement = suite::MessageStyle::Placement::UpperThird;
    style.minimumSize = wxSize(200, 120);
    // 50, a quarter of the minimum width above.
    style.textLeft = 200 / 4;
    return style;
}

}  // namespace tramelo
