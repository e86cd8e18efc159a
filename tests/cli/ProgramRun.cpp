/*
 * Starts the program under test in a child process and collects what it printed and how it ended.
 * RunTwdecode wires the child's streams to files in one scratch folder, AnswersBeforeInputEnds to
 * pipes, RunTwdecodeOnTerminal to a pseudo-terminal; the child then goes through ExecTwdecode and
 * the parent through StatusOf. The scratch folder and the run counter are shared by the whole test
 * process. OutputLines and TsvCells cut the captured text for the checks.
 */
#include "ProgramRun.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace twdecode::testing {

namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// The folder is made on the first call and handed out again afterwards. `cleanup` is constructed
// after `folder` and so destroyed before it, which keeps the path valid while remove_all runs. The
// forked children leave through execv or _exit, which run no static destructors, so a child cannot
// delete the folder under its parent.
const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "twdecode-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no temporary folder");
        }
        return std::filesystem::path(pattern);
    }();
    static const struct Cleanup {
        ~Cleanup() { std::filesystem::remove_all(folder); }
    } cleanup;
    return folder;
}

// Called in the forked child, so the environment changes stay out of the test process. If execv
// fails, the child leaves with 127.
[[noreturn]] void ExecTwdecode(const std::vector<std::string>& arguments, Environment environment) {
    if (environment.noColour) {
        ::setenv("NO_COLOR", "1", 1);
    } else {
        ::unsetenv("NO_COLOR");
    }
    // A folder that does not exist holds no formats.toml.
    const std::string configHome = environment.configHome.empty()
                                       ? std::string("/nonexistent/configuration-de-test")
                                       : environment.configHome;
    ::setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(ProgramPath()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    ::execv(ProgramPath(), argv.data());
    ::_exit(127);
}

// A signal that interrupts the wait only restarts it. A normal exit gives its own code and death
// by a signal gives 128 plus its number, so signal 11 gives 139, which no test can mistake for 0,
// 1 or 2.
int StatusOf(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

const char* ProgramPath() {
    const char* chosen = std::getenv("TW_TWDECODE_PROGRAM");
    return chosen != nullptr && *chosen != '\0' ? chosen : TWDECODE_PATH;
}

bool ProgramIsForWindows() {
    const char* windows = std::getenv("TW_TWDECODE_WINDOWS");
    return windows != nullptr && *windows != '\0';
}

std::string EndOfInputKeys() {
    return ProgramIsForWindows() ? "Ctrl+Z puis Entrée" : "Ctrl+D";
}

std::string TerminalText(std::string raw) {
    if (!ProgramIsForWindows()) {
        return raw;
    }
    // Each sequence is erased wherever it occurs, so two words on two lines end up joined. Colour
    // sequences are not in the list and stay.
    for (const std::string_view drawing : {"\033[?25l", "\033[?25h", "\033[K", "\r", "\n"}) {
        for (std::size_t at; (at = raw.find(drawing)) != std::string::npos;) {
            raw.erase(at, drawing.size());
        }
    }
    return raw;
}

std::string TemporaryFile(std::string_view name, std::string_view content) {
    const std::filesystem::path path = Scratch() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
}

std::vector<std::string> OutputLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> TsvCells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    // An empty cell is kept: a, tab, tab, b gives three cells. The text after the last tab is
    // added below, so an empty line still gives one empty cell.
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
        cells.push_back(line.substr(start, tab - start));
    }
    cells.push_back(line.substr(start));
    return cells;
}

ProgramResult RunTwdecode(const std::vector<std::string>& arguments, std::string_view input,
                          Environment environment) {
    static int runs = 0;
    const std::string stem = "run" + std::to_string(++runs);
    // Files rather than pipes let the parent write all the input first and read the output after
    // the exit, with no side waiting on a full pipe.
    const std::string inPath = TemporaryFile(stem + ".in", input);
    const std::string outPath = (Scratch() / (stem + ".out")).string();
    const std::string errPath = (Scratch() / (stem + ".err")).string();
    const pid_t child = ::fork();
    if (child == 0) {
        const int in = ::open(inPath.c_str(), O_RDONLY);
        const std::string& outTarget =
            environment.standardOutput.empty() ? outPath : environment.standardOutput;
        const int out = ::open(outTarget.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(in, STDIN_FILENO);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        ExecTwdecode(arguments, environment);
    }
    ProgramResult result;
    result.status = StatusOf(child);
    result.out = ReadWhole(outPath);
    result.err = ReadWhole(errPath);
    return result;
}

bool AnswersBeforeInputEnds(const std::vector<std::string>& arguments, std::string_view line,
                            std::string_view answer) {
    int toProgram[2];
    int fromProgram[2];
    if (::pipe(toProgram) != 0 || ::pipe(fromProgram) != 0) {
        return false;
    }
    const pid_t child = ::fork();
    // The child drops its copies of the parent's ends: holding toProgram[1] itself, it would not
    // see its input end when the parent closes.
    if (child == 0) {
        ::dup2(toProgram[0], STDIN_FILENO);
        ::dup2(fromProgram[1], STDOUT_FILENO);
        ::close(toProgram[1]);
        ::close(fromProgram[0]);
        ExecTwdecode(arguments, {});
    }
    ::close(toProgram[0]);
    ::close(fromProgram[1]);
    [[maybe_unused]] const ssize_t sent = ::write(toProgram[1], line.data(), line.size());
    std::string output;
    bool answered = false;
    pollfd readable{fromProgram[0], POLLIN, 0};
    // The five seconds start again after each block read. The whole output is searched each time,
    // since the answer may be split between two blocks.
    while (!answered && ::poll(&readable, 1, 5000) > 0) {
        char block[4096];
        const ssize_t got = ::read(fromProgram[0], block, sizeof block);
        if (got <= 0) {
            break;
        }
        output.append(block, static_cast<std::size_t>(got));
        answered = output.find(answer) != std::string::npos;
    }
    ::close(toProgram[1]);
    ::close(fromProgram[0]);
    StatusOf(child);
    return answered;
}

ProgramResult RunTwdecodeOnTerminal(const std::vector<std::string>& arguments,
                                    Environment environment) {
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        ExecTwdecode(arguments, environment);
    }
    ProgramResult result;
    char block[4096];
    // The terminal is drained before the wait, because a program blocked on a full terminal would
    // never exit. `err` stays empty here.
    for (;;) {
        const ssize_t got = ::read(terminal, block, sizeof block);
        if (got > 0) {
            result.out.append(block, static_cast<std::size_t>(got));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            break; // EIO once the program has closed its side
        }
    }
    ::close(terminal);
    result.out = TerminalText(std::move(result.out));
    result.status = StatusOf(child);
    return result;
}

} // namespace twdecode::testing
