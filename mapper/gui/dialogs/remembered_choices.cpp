/*
 * Holds the dialogs' shared choices in one object, built on first use.
 */
#include "mapper/gui/dialogs/remembered_choices.h"

namespace vistrel {

RememberedChoices& Remembered()
{
    static RememberedChoices choices;
    return choices;
}

}  // namespace vistrel
