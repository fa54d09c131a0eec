#pragma once
// Program lines are Windows-1252 bytes; what the user reads is UTF-8. The conversion is the
// program model's, so that a program linking the model and the link has it once.

#include "text_encoding.h"
