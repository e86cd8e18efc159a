#pragma once

#include <string>
#include <vector>

// The scenarios shared with the Linux window's test (scenarios.tsv; its
// header says what each step does).
struct Step {
    std::string Action;
    std::vector<std::string> Arguments;
    int Line = 0;
};

struct Scenario {
    std::string Name;
    std::vector<Step> Steps;
};

// The scenarios in the table's order; throws std::runtime_error when the file
// cannot be read.
std::vector<Scenario> ReadScenarios(const std::wstring& path);

// The keyboard layout a scenario is typed with: its layout step's, or us.
std::string LayoutOf(const Scenario& scenario);
