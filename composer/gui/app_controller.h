#pragma once
// The one Controller of the window program, shared by the main frame (write, read) and the
// lists (test one element, learn a code). It is made on first use and lives until the end.

#include "controller.h"

Controller& AppController();

/// Starts the shared Controller over with other link time-outs (tests shorten them); the
/// image of the last write or read is forgotten.
void ResetAppController(const LinkTimeouts& timeouts);
