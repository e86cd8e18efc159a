// The built program at the edges a shell reaches: output that cannot be
// written, a person at a terminal with nothing to read yet, and the example
// log searched through the command line.
#include "ProgramRun.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace twdecode::testing {
namespace {

struct Exit {
    bool ended = false; // within the time allowed
    int status = -1;
    std::string err;
};

// Waits up to `seconds` for the child; kills it when it does not end.
int WaitFor(pid_t child, int seconds, bool& ended) {
    int status = 0;
    for (int tenth = 0; tenth < seconds * 10; ++tenth) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            ended = true;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        ::usleep(100000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return -1;
}

std::string Drain(int fd) {
    std::string text;
    char block[4096];
    for (ssize_t got; (got = ::read(fd, block, sizeof block)) > 0;) {
        text.append(block, static_cast<std::size_t>(got));
    }
    return text;
}

// twdecode reading a pipe that stays open, as a live log does, with its
// output on `outFd` and SIGPIPE ignored as some shells and services leave it
// (or handled as `pipeSignal` says).
Exit RunOnLiveInput(int outFd, std::string_view firstLine, void (*pipeSignal)(int) = SIG_IGN) {
    int input[2];
    int errors[2];
    if (::pipe(input) != 0 || ::pipe(errors) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGPIPE, pipeSignal);
        ::dup2(input[0], STDIN_FILENO);
        ::dup2(outFd, STDOUT_FILENO);
        ::dup2(errors[1], STDERR_FILENO);
        ::close(input[1]);
        ::close(errors[0]);
        ::execl(ProgramPath(), ProgramPath(), "--format", "tsv", nullptr);
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(errors[1]);
    [[maybe_unused]] const ssize_t sent = ::write(input[1], firstLine.data(), firstLine.size());
    Exit exit;
    exit.status = WaitFor(child, 5, exit.ended);
    exit.err = Drain(errors[0]);
    ::close(input[1]);
    ::close(errors[0]);
    return exit;
}

TEST(ProgramEdges, AFullDiskStopsTheRunAtOnceWithOneMessage) {
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    const Exit exit = RunOnLiveInput(full, "26:2F623AE\n");
    ::close(full);
    EXPECT_TRUE(exit.ended) << "still reading after its output failed";
    EXPECT_EQ(exit.status, 1);
    EXPECT_EQ(exit.err, "twdecode : écriture impossible sur la sortie standard\n");
}

TEST(ProgramEdges, AClosedPipeStopsTheRunAtOnceWithOneMessage) {
    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    ::close(output[0]);
    const Exit exit = RunOnLiveInput(output[1], "26:2F623AE\n");
    ::close(output[1]);
    EXPECT_TRUE(exit.ended) << "still reading after its output failed";
    EXPECT_EQ(exit.status, 1);
    EXPECT_EQ(exit.err, "twdecode : écriture impossible sur la sortie standard\n");
}

// With SIGPIPE as a shell leaves it by default, a closed pipe ends the run
// the way it ends cat or grep: by the signal, with nothing said (141 in a
// shell), as the manual page says.
TEST(ProgramEdges, AClosedPipeWithTheDefaultSignalEndsTheRunSilently) {
    if (ProgramIsForWindows()) {
        GTEST_SKIP() << "Windows has no SIGPIPE: a closed pipe is a failed write there";
    }
    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    ::close(output[0]);
    const Exit exit = RunOnLiveInput(output[1], "26:2F623AE\n", SIG_DFL);
    ::close(output[1]);
    EXPECT_TRUE(exit.ended) << "still reading after its output failed";
    EXPECT_EQ(exit.status, 128 + SIGPIPE);
    EXPECT_EQ(exit.err, "");
}

// Standard input on a terminal and no read given: one line says what to type
// and how to end, then Ctrl+D ends the run.
TEST(ProgramEdges, AtATerminalWithNoReadItSaysWhatToTypeAndHowToEnd) {
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        ::execl(ProgramPath(), ProgramPath(), nullptr);
        ::_exit(127);
    }
    std::string seen;
    pollfd readable{terminal, POLLIN, 0};
    const std::string prompt =
        "Tapez une lecture par ligne, par exemple 26:2F623AE, et terminez par " + EndOfInputKeys() +
        ".";
    while (TerminalText(seen).find(prompt) == std::string::npos && ::poll(&readable, 1, 5000) > 0) {
        char block[512];
        const ssize_t got = ::read(terminal, block, sizeof block);
        if (got <= 0) {
            break;
        }
        seen.append(block, static_cast<std::size_t>(got));
    }
    EXPECT_NE(TerminalText(seen).find(prompt), std::string::npos) << seen;
    if (ProgramIsForWindows()) {
        bool ended = false;
        WaitFor(child, 0, ended);
        ::close(terminal);
        GTEST_SKIP() << "Wine's console on a terminal does not pass Ctrl+Z on: the end of typed "
                        "input is for a real Windows console";
    }
    [[maybe_unused]] const ssize_t sent = ::write(terminal, "\x04", 1);
    bool ended = false;
    EXPECT_EQ(WaitFor(child, 5, ended), 0);
    EXPECT_TRUE(ended);
    ::close(terminal);

    // Through a pipe or from a file, nothing of it.
    EXPECT_EQ(RunTwdecode({}, "26:2F623AE\n").err, "");
}

// The example log of the README and the manual page, run as they show it.
TEST(ProgramEdges, TheExampleLogRunsAsTheReadmeShowsIt) {
    const ProgramResult result = RunTwdecode(
        {"--chercher", "--format", "tsv", "-f", TW_SOURCE_DIR "/docs/journal-exemple.txt"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "twdecode : 3 lignes sans lecture\n");
    EXPECT_NE(result.out.find("2026-12-01 08:14:02 porte 3 lecture … refusée"), std::string::npos);
    const ProgramResult keyboard = RunTwdecode({"--decimal", "26", "8065495"});
    EXPECT_EQ(keyboard.status, 0) << keyboard.err;
    EXPECT_NE(keyboard.out.find("H10301 — code site 123, numéro de carte 4567"), std::string::npos);
    const ProgramResult split = RunTwdecode({"--partage", "48/48", "26:2F623AE", "37:1"});
    EXPECT_EQ(split.status, 1);
}

} // namespace
} // namespace twdecode::testing
