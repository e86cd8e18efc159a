// Plays the shared scenarios (tests/realwindow/scenarios.tsv) on the Windows
// window, one line per scenario, as a user would: keys and clicks through the
// system's input, the window read back through its controls.
//   window_driver PROGRAM.exe SCENARIOS.tsv [SCENARIO...]
// Exit status 0 when every scenario passed, 1 when one failed, 2 when the
// driver could not run.
#include "Keyboard.h"
#include "ScenarioPlayer.h"
#include "ScenarioTable.h"
#include "StepFailure.h"
#include "Wide.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

std::string Seconds(ULONGLONG milliseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(milliseconds) / 1000);
    return text;
}

std::string Describe(const Step& step) {
    std::string text = "line " + std::to_string(step.Line) + ", " + step.Action;
    for (const std::string& argument : step.Arguments)
        text += " " + argument;
    return text;
}

// Plays one scenario; its line says how it went.
bool Passes(const Scenario& scenario, const std::wstring& program) {
    const ULONGLONG started = GetTickCount64();
    ScenarioPlayer player(program);
    for (const Step& step : scenario.Steps) {
        try {
            player.Play(step);
        } catch (const std::exception& failure) {
            Say("ÉCHEC " + scenario.Name + " (" + Describe(step) + ", after " +
                Seconds(GetTickCount64() - started) + "): " + failure.what());
            return false;
        }
    }
    Say("ok    " + scenario.Name + " (" + Seconds(GetTickCount64() - started) + ")");
    return true;
}

// The scenarios named, or all; in either case only those typed with the
// keyboard layout of this run.
bool Chosen(const Scenario& scenario, const std::vector<std::string>& names) {
    return (names.empty() || std::ranges::find(names, scenario.Name) != names.end()) &&
           LayoutOf(scenario) == KeyboardLayout();
}

int Run(const std::vector<std::wstring>& arguments) {
    if (arguments.size() < 3) {
        Say("usage: window_driver PROGRAM.exe SCENARIOS.tsv [SCENARIO...]");
        return 2;
    }
    std::vector<std::string> names;
    for (std::size_t index = 3; index < arguments.size(); ++index)
        names.push_back(Narrow(arguments[index]));
    int played = 0;
    int failed = 0;
    for (const Scenario& scenario : ReadScenarios(arguments[2])) {
        if (!Chosen(scenario, names))
            continue;
        ++played;
        failed += Passes(scenario, arguments[1]) ? 0 : 1;
    }
    if (played == 0) {
        Say("no scenario to play with the keyboard layout " + KeyboardLayout());
        return 2;
    }
    Say(std::to_string(played - failed) + " of " + std::to_string(played) + " scenarios passed");
    return failed == 0 ? 0 : 1;
}

} // namespace

int wmain(int count, wchar_t** values) {
    // Plain line feeds in the output, not msvcrt's CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    try {
        return Run(std::vector<std::wstring>(values, values + count));
    } catch (const std::exception& failure) {
        Say(std::string("window_driver: ") + failure.what());
        return 2;
    }
}
