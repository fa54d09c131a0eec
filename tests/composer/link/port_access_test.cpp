// Why ports refused to open, told once: the dialout advice only where it helps.

#include "composer/link/port_access.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace tramelo {

namespace {

// The first group list belongs to the running session, the second to what a new login would give.
// dialout is in neither, so joining the group is the advice that helps.
const UserAccess Outsider{"pepe", {"pepe", "audio"}, {"pepe", "audio"}};
// Only the second list has dialout, which is why the expected text asks for a new login and leaves
// usermod out.
const UserAccess JoinedSinceLogin{"pepe", {"pepe"}, {"pepe", "dialout"}};
// With dialout in both lists, group membership cannot explain a refusal, so the text falls back to
// owner, group and mode.
const UserAccess Member{"pepe", {"pepe", "dialout"}, {"pepe", "dialout"}};

const PortRefusal UsbPort{"/dev/ttyUSB0", EACCES, "root", "dialout", 0660};
const PortRefusal SecondUsbPort{"/dev/ttyUSB1", EACCES, "root", "dialout", 0660};
// Group root and mode 0600 mean the group has no access at all, so joining a group could not open
// this port.
const PortRefusal RootOnlyPort{"/dev/ttyS4", EACCES, "root", "root", 0600};

}  // namespace

TEST(PortAccess, OneMessageForEveryPortWithTheAdviceThatHelps)
{
    // Texts are compared whole: lines are joined by line breaks with none after the last, and the
    // advice follows the refusals.
    const struct {
        const char* name;
        std::vector<PortRefusal> refusals;
        UserAccess user;
        std::string text;
    } cases[] = {
        {"two dialout ports, the user outside the group: the advice once",
         {UsbPort, SecondUsbPort},
         Outsider,
         "sin permiso para abrir el puerto /dev/ttyUSB0: el usuario pepe no pertenece al grupo "
         "dialout\n"
         "sin permiso para abrir el puerto /dev/ttyUSB1: el usuario pepe no pertenece al grupo "
         "dialout\n"
         "Para usar los puertos del grupo dialout ejecute: sudo usermod -aG dialout pepe\n"
         "y vuelva a iniciar la sesión."},
        {"a port only root may open: no dialout advice, its owner, group and mode",
         {RootOnlyPort},
         Outsider,
         "sin permiso para abrir el puerto /dev/ttyS4 (propietario root, grupo root, modo 0600)"},
        {"a dialout port refused to a member (an access list, say): described, no advice",
         {UsbPort},
         Member,
         "sin permiso para abrir el puerto /dev/ttyUSB0 (propietario root, grupo dialout, modo "
         "0660)"},
        {"joined the group after logging in: log in again",
         {UsbPort},
         JoinedSinceLogin,
         "sin permiso para abrir el puerto /dev/ttyUSB0: el usuario pepe entró en el grupo "
         "dialout después de iniciar la sesión\n"
         "Vuelva a iniciar la sesión para usar los puertos del grupo dialout."},
        {"mixed, in the order the ports were searched",
         {RootOnlyPort, {"/dev/ttyACM0", EBUSY, "root", "dialout", 0660}, UsbPort},
         Outsider,
         "sin permiso para abrir el puerto /dev/ttyS4 (propietario root, grupo root, modo 0600)\n"
         "el puerto /dev/ttyACM0 está en uso por otro programa\n"
         "sin permiso para abrir el puerto /dev/ttyUSB0: el usuario pepe no pertenece al grupo "
         "dialout\n"
         "Para usar los puertos del grupo dialout ejecute: sudo usermod -aG dialout pepe\n"
         "y vuelva a iniciar la sesión."},
        {"a port that is not there is nothing the user can act on",
         {{"/dev/ttyUSB9", ENOENT, "?", "?", 0}},
         Outsider,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PortRefusalsText(c.refusals, c.user), c.text);
    }
}

// This test asks the real system, so it checks only what holds on any usual Linux machine.
TEST(PortAccess, TheSystemDescribesADeviceAndTheUser)
{
    const PortRefusal null = DescribeRefusal("/dev/null", EACCES);
    EXPECT_EQ(null.owner, "root");
    // The expected value has permission bits alone; the device type bits that stat puts in the
    // same number must not be in it.
    EXPECT_EQ(null.mode, 0666u);
    const UserAccess user = CurrentUserAccess();
    // User and group names depend on who runs the tests, so they only have to be there.
    EXPECT_FALSE(user.user.empty());
    EXPECT_FALSE(user.sessionGroups.empty());
}

}  // namespace tramelo
