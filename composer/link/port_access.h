#pragma once
// Why serial ports refused to open, told once for all of them: each port with its reason,
// then what the user can do. Joining the dialout group is advised only for a port of that
// group, and only to a user who is not in it; any other port is described by its owner, group
// and mode, so that whoever administers the machine knows what to change. Texts are UTF-8.

#include <string>
#include <vector>

namespace tramelo {

/// A port that could not be opened: the system's reason and what the device node says.
struct PortRefusal {
    std::string path;
    int errorNumber = 0;  // errno of the failed open
    std::string owner;    // user name, or the number when the user has no name
    std::string group;    // group name, or the number
    unsigned mode = 0;    // permission bits, 0660 say
};

/// Who runs the program.
struct UserAccess {
    std::string user;
    std::vector<std::string> sessionGroups;  // the groups this process has now
    std::vector<std::string> accountGroups;  // the account's groups, as a new login gets them
};

/// A refusal the user can do something about: no permission, or the port in use.
bool IsTellableRefusal(int errorNumber);

/// One port's reason: "sin permiso para abrir el puerto /dev/ttyUSB0: ..." or that it is in
/// use by another program.
std::string PortRefusalLine(const PortRefusal& refusal, const UserAccess& user);

/// Every tellable refusal, one line each in the order given, then the advice once. Empty
/// when none is tellable.
std::string PortRefusalsText(const std::vector<PortRefusal>& refusals, const UserAccess& user);

/// What the system says of `path`, refused with `errorNumber`.
PortRefusal DescribeRefusal(const std::string& path, int errorNumber);

/// The user running this process and their groups.
UserAccess CurrentUserAccess();

}  // namespace tramelo
