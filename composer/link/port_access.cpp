/*
 * Turns a failed open of a serial port into Spanish text the user can act on. DescribeRefusal
 * records the errno with the device node's owner, group and mode, and CurrentUserAccess collects
 * the user's groups as this process has them and as the account lists them. PortRefusalsText
 * combines both: it drops refusals the user cannot act on, writes one line per remaining port and
 * ends with advice given once. Groups are compared by name, so both sides go through GroupName.
 */
#include "composer/link/port_access.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace tramelo {

namespace {

// The group serial devices are given so that their users may be let in.
constexpr const char* SerialGroup = "dialout";

bool IsPermission(int errorNumber)
{
    return errorNumber == EACCES || errorNumber == EPERM;
}

bool Has(const std::vector<std::string>& groups, const std::string& group)
{
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

enum class Advice { None, JoinGroup, LogInAgain };

Advice AdviceFor(const PortRefusal& refusal, const UserAccess& user)
{
    // Group advice helps only if the session lacks the group that owns the port. With dialout in
    // accountGroups but not in sessionGroups the answer is LogInAgain; in neither, JoinGroup;
    // already in sessionGroups, None, since the mode or owner must be the obstacle.
    if (!IsPermission(refusal.errorNumber) || refusal.group != SerialGroup ||
        Has(user.sessionGroups, SerialGroup))
        return Advice::None;
    return Has(user.accountGroups, SerialGroup) ? Advice::LogInAgain : Advice::JoinGroup;
}

std::string ModeText(unsigned mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", mode & 07777u);
    return text;
}

std::string GroupName(gid_t id)
{
    const group* entry = getgrgid(id);
    return entry != nullptr ? entry->gr_name : std::to_string(id);
}

}  // namespace

bool IsTellableRefusal(int errorNumber)
{
    return IsPermission(errorNumber) || errorNumber == EBUSY || errorNumber == EWOULDBLOCK;
}

std::string PortRefusalLine(const PortRefusal& refusal, const UserAccess& user)
{
    // Any errno that is not a permission error reads as "in use" here, so callers filter with
    // IsTellableRefusal first.
    if (!IsPermission(refusal.errorNumber))
        return "el puerto " + refusal.path + " está en uso por otro programa";
    const std::string line = "sin permiso para abrir el puerto " + refusal.path;
    switch (AdviceFor(refusal, user)) {
        case Advice::JoinGroup:
            return line + ": el usuario " + user.user + " no pertenece al grupo " + SerialGroup;
        case Advice::LogInAgain:
            return line + ": el usuario " + user.user + " entró en el grupo " + SerialGroup +
                   " después de iniciar la sesión";
        case Advice::None:
            break;
    }
    return line + " (propietario " + refusal.owner + ", grupo " + refusal.group + ", modo " +
           ModeText(refusal.mode) + ")";
}

std::string PortRefusalsText(const std::vector<PortRefusal>& refusals, const UserAccess& user)
{
    std::string text;
    bool join = false;
    bool logInAgain = false;
    for (const PortRefusal& refusal : refusals) {
        if (!IsTellableRefusal(refusal.errorNumber))
            continue;
        text += (text.empty() ? "" : "\n") + PortRefusalLine(refusal, user);
        const Advice advice = AdviceFor(refusal, user);
        join = join || advice == Advice::JoinGroup;
        logInAgain = logInAgain || advice == Advice::LogInAgain;
    }
    // Both flags depend on the same user's groups, so at most one advice is added. Two dialout
    // ports give two lines and one usermod command.
    if (join)
        text += std::string("\nPara usar los puertos del grupo ") + SerialGroup +
                " ejecute: sudo usermod -aG " + SerialGroup + " " + user.user +
                "\ny vuelva a iniciar la sesión.";
    if (logInAgain)
        text += std::string("\nVuelva a iniciar la sesión para usar los puertos del grupo ") +
                SerialGroup + ".";
    return text;
}

PortRefusal DescribeRefusal(const std::string& path, int errorNumber)
{
    // If stat fails, the "?" group never matches dialout, so no group advice follows.
    PortRefusal refusal{path, errorNumber, "?", "?", 0};
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return refusal;
    const passwd* owner = getpwuid(info.st_uid);
    refusal.owner = owner != nullptr ? owner->pw_name : std::to_string(info.st_uid);
    refusal.group = GroupName(info.st_gid);
    refusal.mode = info.st_mode & 07777u;
    return refusal;
}

UserAccess CurrentUserAccess()
{
    UserAccess user;
    const passwd* entry = getpwuid(geteuid());
    user.user = entry != nullptr ? entry->pw_name : std::to_string(geteuid());
    // getgroups may leave out the effective group, so it is added separately; a duplicate does no
    // harm to a search.
    user.sessionGroups.push_back(GroupName(getegid()));
    const int count = getgroups(0, nullptr);
    std::vector<gid_t> ids(count > 0 ? std::size_t(count) : 0);
    if (count > 0 && getgroups(count, ids.data()) == count)
        for (const gid_t id : ids)
            user.sessionGroups.push_back(GroupName(id));
    if (entry != nullptr) {
        int accountCount = 64;
        std::vector<gid_t> account(static_cast<std::size_t>(accountCount));
        // When 64 entries are too few, the call fails and sets accountCount to the number needed,
        // say 70, for the second try.
        if (getgrouplist(entry->pw_name, entry->pw_gid, account.data(), &accountCount) < 0) {
            account.resize(std::size_t(accountCount));
            getgrouplist(entry->pw_name, entry->pw_gid, account.data(), &accountCount);
        }
        // Cuts the unused zero entries, which would otherwise be named as group 0.
        account.resize(std::size_t(std::max(accountCount, 0)));
        for (const gid_t id : account)
            user.accountGroups.push_back(GroupName(id));
    }
    return user;
}

}  // namespace tramelo
