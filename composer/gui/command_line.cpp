#include "command_line.h"

wxString CommandLineProgramFile(const wxArrayString& arguments)
{
    return arguments.size() == 1 ? arguments[0] : wxString();
}
