// Starts the real tramelo program again and again with no controller to find
// (TRAMELO_SERIAL_PORTS empty, so only the machine's own serial ports are probed) and
// measures the time from starting the process to its window being on screen. Tramelo, run
// with TRAMELO_EXIT_WHEN_SHOWN, reports at that moment (with its own count from main) and
// ends. The controller search runs behind the shown window and is not waited for. Once without a
// file, once opening a typical program (50 buttons, 100 macros, 200 NEC codes, 30 raw codes, 50
// serial commands, 100 aliases).
//
//   xvfb-run -a tramelo_startup_bench [RUNS] [--tramelo PATH]

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double shownMs = 0;      // process start to window on screen, seen from outside
    double inProcessMs = 0;  // the same from entering main, as Tramelo counts it
};

bool StartOnce(const std::string& tramelo, const std::string& file, Run& run)
{
    int output[2];
    if (pipe(output) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::vector<std::string> arguments{tramelo};
    if (!file.empty())
        arguments.push_back(file);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const auto started = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, tramelo.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        return false;
    }
    std::map<std::string, std::string> report;
    std::string text;
    char c = 0;
    bool shown = false;
    while (read(output[0], &c, 1) == 1) {
        if (c != '\n') {
            text += c;
            continue;
        }
        const auto equals = text.find('=');
        if (equals != std::string::npos)
            report[text.substr(0, equals)] = text.substr(equals + 1);
        if (text.rfind("title=", 0) == 0 && !shown) {
            run.shownMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            shown = true;
        }
        text.clear();
    }
    close(output[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!shown || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    run.inProcessMs = std::atof(report["startup_ms"].c_str());

    return true;
}

std::string Hex(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// A program file of the usual size, with a label line after every data line.
void WriteTypicalProgram(const std::filesystem::path& path)
{
    std::ofstream out(path, std::ios::binary);
    auto line = [&](const std::string& data, const std::string& tag, int n) {
        out << data << '\r';
        if (!tag.empty())
            out << tag << n << "|" << tag << " " << n << '\r';
    };
    for (int n = 1; n <= 50; ++n)
        line("B" + std::to_string(n) + " " + std::to_string(n % 2) + " " + std::to_string(n), "QBL",
             n);
    for (int n = 1; n <= 100; ++n)
        line("M" + std::to_string(n) + " N" + std::to_string(n) + " D100", "QML", n);
    for (int n = 1; n <= 200; ++n)
        line("N" + std::to_string(n) + " " + Hex(0x20DF00FFu + unsigned(n) * 0x100u, 8) + " N 1",
             "QNL", n);
    for (int n = 1; n <= 30; ++n) {
        std::string code;
        for (int i = 0; i < 512; ++i)
            code += Hex(unsigned(i * 37 + n * 11) % 0xFF, 2);
        line("C" + std::to_string(n) + " " + code, "QCL", n);
    }
    for (int n = 1; n <= 50; ++n)
        line("S" + std::to_string(n) + " PWR ON " + std::to_string(n), "QSL", n);
    for (int n = 1; n <= 100; ++n)
        line("A" + std::to_string(n) + " " + Hex(0x00FF0000u + unsigned(n) * 0x0101u, 8), "QAL", n);
    out << '\r';
}

void Report(const char* what, std::vector<Run> runs)
{
    if (runs.empty()) {
        std::printf("%-28s no run reached a shown window\n", what);
        return;
    }
    auto figure = [&](double Run::*field) {
        std::vector<double> values;
        for (const Run& run : runs)
            values.push_back(run.*field);
        std::sort(values.begin(), values.end());
        std::printf("  min %7.1f  median %7.1f  max %7.1f ms", values.front(),
                    values[values.size() / 2], values.back());
    };
    std::printf("%s (%zu runs)\n", what, runs.size());
    std::printf("  process start to shown window:");
    figure(&Run::shownMs);
    std::printf("\n  main() to shown window:       ");
    figure(&Run::inProcessMs);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 10;
    std::string tramelo = TRAMELO_EXECUTABLE;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--tramelo") == 0 && i + 1 < argc)
            tramelo = argv[++i];
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "tramelo_startup_bench needs a display: xvfb-run -a %s\n", argv[0]);
        return 2;
    }
    setenv("TRAMELO_EXIT_WHEN_SHOWN", "1", 1);
    setenv("TRAMELO_SERIAL_PORTS", "", 1);  // no controller: only the machine's own ports

    const auto folder =
        std::filesystem::temp_directory_path() / ("tramelo-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto program = folder / "typical.qirp";
    WriteTypicalProgram(program);

    std::printf("Tramelo start-up, no controller attached (%s)\n", tramelo.c_str());
    Run warm;
    StartOnce(tramelo, {}, warm);  // the first start also loads the libraries from disk
    for (const auto& [what, file] : {std::pair<const char*, std::string>{"empty program", ""},
                                     {"typical program file (560 rows)", program.string()}}) {
        std::vector<Run> done;
        for (int i = 0; i < runs; ++i) {
            Run run;
            if (StartOnce(tramelo, file, run))
                done.push_back(run);
        }
        Report(what, done);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
