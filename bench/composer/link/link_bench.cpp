// Writes a typical program (50 buttons, 100 macros, 200 NEC codes, 30 raw codes, 50 serial
// commands, 100 aliases) into the simulated controller paced at the real line speed, reads
// it back, and prints each time beside the least time its bytes need on the wire and the time
// the protocol's own waits for silence add.
//
//   tramelo_link_bench [--no-pace] [--simulator PATH]

#include "composer/link/controller.h"
#include "composer/link/controller_link.h"
#include "composer/link/serial_port.h"
#include "tools/composer/qtr512-sim/sim_process.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tramelo;
using tramelo::sim::SimulatorProcess;

namespace {

// The run builds its program in memory, starts the simulator process, then writes and reads back
// through one Controller. Report compares the Sample taken before a phase with one it takes
// itself, so the phases must run one after another on the shared counters. A failed phase is
// printed and the run goes on; both outcomes and an exact comparison of the lines decide the exit
// code. At 11 bits a byte, one byte costs about 1.146 ms.
constexpr double SecondsPerByte = 11.0 / 9600.0;  // start, 8 data, parity, stop bits

// Runs one controller operation; false (its error printed) when it failed.
template <typename Operation>
bool Succeeds(Operation operation)
{
    try {
        operation();
        return true;
    } catch (const std::exception& error) {
        std::printf("error: %s\n", error.what());
        return false;
    }
}

std::string Hex(unsigned value, int digits)
{
    // Sixteen characters hold the eight digits of a 32-bit value and the closing null. The width
    // is a minimum: 5 at width 2 gives 05, while a larger value is not cut.
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// main compares these lines with what is read back by plain vector equality, so their order,
// spacing and upper-case digits count.
std::vector<std::string> TypicalProgram()
{
    std::vector<std::string> lines;
    for (int n = 1; n <= 50; ++n)
        lines.push_back("B" + std::to_string(n) + " " + std::to_string(n % 2) + " " +
                        std::to_string(n) + " " + std::to_string(n + 50));
    // The remainders keep each reference among the 30 raw codes and 50 serial commands defined
    // below: M100 names C11 and S1.
    for (int n = 1; n <= 100; ++n)
        lines.push_back("M" + std::to_string(n) + " N" + std::to_string(n) + " D100 C" +
                        std::to_string(n % 30 + 1) + " S" + std::to_string(n % 50 + 1));
    for (int n = 1; n <= 200; ++n) {
        // The low byte is the complement of the command byte, so n = 1 gives 20DF01FE. Without the
        // mask on ~command its high bits would overwrite the 20DF prefix.
        const unsigned command = static_cast<unsigned>(n) & 0xFF;
        lines.push_back("N" + std::to_string(n) + " " +
                        Hex(0x20DF0000u | (command << 8) | (~command & 0xFF), 8) +
                        (n % 3 == 0 ? " R " : " N ") + std::to_string(n % 4 + 1));
    }
    for (int n = 1; n <= 30; ++n) {
        std::string code;
        // 512 bytes make 1,024 digits. The remainder by 255 keeps each byte in 00 to FE: for n = 1
        // the bytes start 0B, 30, and the eighth, 270, wraps to 0F.
        for (int i = 0; i < 512; ++i)
            code += Hex(static_cast<unsigned>((i * 37 + n * 11) % 0xFF), 2);
        lines.push_back("C" + std::to_string(n) + " " + code);
    }
    for (int n = 1; n <= 50; ++n)
        lines.push_back("S" + std::to_string(n) + " PWR ON " + std::to_string(n));
    lines.push_back("V1 9600");
    lines.push_back("V2 19200 2");
    // n goes into both low bytes: A1 gets 00FF0101 and A100 gets 00FF6464.
    for (int n = 1; n <= 100; ++n)
        lines.push_back("A" + std::to_string(n) + " " + Hex(0x00FF0000u + n * 0x0101u, 8));
    for (const char* parameter :
         {"R HABILITADO Y", "R INSTALACION Casa", "R SECTOR Salon", "R SSID Red de casa",
          "R WPA2 clave secreta", "R PORT 9835", "R DHCP N", "R IP 192.168.1.50",
          "R MASK 255.255.255.0", "R GATEWAY 192.168.1.1", "R DNS 192.168.1.1", "R PIN 1234"})
        lines.push_back(parameter);
    return lines;
}

// Constructing one takes the snapshot, through the member initialisers in declaration order: the
// clock first, then the counters.
struct Sample {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::uint64_t read = SerialPort::TotalBytesRead();
    std::uint64_t written = SerialPort::TotalBytesWritten();
    LinkStatistics statistics = ControllerLink::Statistics();
};

// `overlapped` bytes travel while the other direction is busy (the acknowledgement of each
// data byte of a raw code goes back while the next byte comes in), so they add no wire time.
void Report(const char* phase, const Sample& before, std::uint64_t overlapped,
            const LinkTimeouts& timeouts)
{
    const Sample after;
    const double elapsed = std::chrono::duration<double>(after.start - before.start).count();
    const std::uint64_t toController = after.written - before.written;
    const std::uint64_t fromController = after.read - before.read;
    // The counts are unsigned, so overlapped must not exceed their sum. 9,600 bytes that do not
    // overlap come to 11 s.
    const double wire =
        static_cast<double>(toController + fromController - overlapped) * SecondsPerByte;
    const std::uint64_t drains = after.statistics.drains - before.statistics.drains;
    // This is the nominal cost, drains times the configured wait; the measured drain time is the
    // one subtracted from elapsed to give the "other" share.
    const double mandated = static_cast<double>(drains) * timeouts.drainMs / 1000.0;
    const double drainTime =
        std::chrono::duration<double>(after.statistics.drainTime - before.statistics.drainTime)
            .count();
    std::printf(
        "%-5s elapsed %7.2f s = least wire time %6.2f s (%llu bytes to, %llu from the controller, "
        "%llu of "
        "them overlapped) + mandated waits %6.2f s (%llu drains of %d ms; measured %.2f s) + other "
        "%5.2f s\n",
        phase, elapsed, wire, static_cast<unsigned long long>(toController),
        static_cast<unsigned long long>(fromController),
        static_cast<unsigned long long>(overlapped), mandated,
        static_cast<unsigned long long>(drains), timeouts.drainMs, drainTime,
        elapsed - wire - drainTime);
}

}  // namespace

int main(int argc, char** argv)
{
    bool pace = true;
    std::string simulator = QTR512_SIM_EXECUTABLE;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-pace") == 0) {
            pace = false;
        } else if (std::strcmp(argv[i], "--simulator") == 0 && i + 1 < argc) {
            simulator = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--no-pace] [--simulator PATH]\n", argv[0]);
            return 2;
        }
    }

    const std::vector<std::string> program = TypicalProgram();
    std::size_t programBytes = 0;
    for (const std::string& line : program)
        programBytes += line.size();
    std::printf("typical program: %zu lines, %zu characters; simulator %s\n", program.size(),
                programBytes, pace ? "paced at 9600 8E1 (11 bits a byte)" : "unpaced");

    std::vector<std::string> options;
    if (pace)
        options.push_back("--pace");
    // Declared before the controller, so it is destroyed after it.
    SimulatorProcess controllerProcess(simulator, options);
    suite::CancelToken cancel;
    suite::IgnoredProgress quiet;
    const LinkTimeouts timeouts;
    Controller controller(timeouts);

    // 30 raw lines of 512 bytes give 15,360 overlapped bytes, or 17.6 s of line time left out of
    // the wire figure.
    std::uint64_t acknowledged = 0;
    for (const std::string& line : program) {
        if (line[0] == 'C')
            acknowledged += 512;
    }
    if (!pace)
        acknowledged = 0;

    const Sample beforeWrite;
    // A write that returns without being complete is turned into an exception, so it counts as
    // failed like any other error.
    const bool written = Succeeds([&] {
        if (!controller.WriteProgram(program, cancel, quiet).Complete())
            throw std::runtime_error("lines left out");
    });
    Report("write", beforeWrite, acknowledged, timeouts);

    // A fresh sample keeps the write and the printing of its report out of the read figures.
    const Sample beforeRead;
    std::vector<std::string> read;
    // If the read throws, the vector stays empty and the comparison below fails too.
    const bool readBack = Succeeds([&] { read = controller.ReadProgram(cancel, quiet); });
    Report("read", beforeRead, 0, timeouts);
    Report("total", beforeWrite, acknowledged, timeouts);

    // Read back, the WiFi line says Y where the program said Y: the two must be equal.
    const bool equal = read == program;
    std::printf("write %s, read %s, read back %s\n", written ? "ok" : "FAILED",
                readBack ? "ok" : "FAILED", equal ? "equal" : "DIFFERENT");
    return written && readBack && equal ? 0 : 1;
}
