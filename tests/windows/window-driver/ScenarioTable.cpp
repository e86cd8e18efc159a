#include "ScenarioTable.h"

#include "Wide.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t'))
        fields.push_back(field);
    if (!line.empty() && line.back() == '\t')
        fields.emplace_back();
    return fields;
}

bool Skipped(const std::string& line) {
    return line.empty() || line.front() == '#' ||
           line.find_first_not_of(" \t") == std::string::npos;
}

void Add(std::vector<Scenario>& scenarios, std::vector<std::string> fields, int line) {
    if (fields.size() < 2)
        throw std::runtime_error("line " + std::to_string(line) + ": no step");
    if (scenarios.empty() || scenarios.back().Name != fields[0])
        scenarios.push_back(Scenario{fields[0], {}});
    scenarios.back().Steps.push_back(
        Step{fields[1], std::vector<std::string>(fields.begin() + 2, fields.end()), line});
}

} // namespace

std::vector<Scenario> ReadScenarios(const std::wstring& path) {
    std::ifstream table{std::filesystem::path(path)};
    if (!table)
        throw std::runtime_error("cannot read " + Narrow(path));
    std::vector<Scenario> scenarios;
    std::string line;
    for (int number = 1; std::getline(table, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!Skipped(line))
            Add(scenarios, Fields(line), number);
    }
    return scenarios;
}

std::string LayoutOf(const Scenario& scenario) {
    for (const Step& step : scenario.Steps)
        if (step.Action == "layout" && !step.Arguments.empty())
            return step.Arguments.front();
    return "us";
}
