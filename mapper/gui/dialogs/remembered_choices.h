#pragma once

#include <string>

namespace vistrel {

/// What the dialogs remember for the rest of the run (never stored between runs). Only the
/// window thread touches it.
struct RememberedChoices {
    // The function dialog prefills empty fields with these and keeps the last accepted ones.
    std::string sector;
    std::string connectivity;
    std::string btAddress;
    // The transfer method: over the network (the first time) or onto a memory card.
    bool transferOverNetwork = true;
};

/// The one set of remembered choices of this run.
RememberedChoices& Remembered();

}  // namespace vistrel
