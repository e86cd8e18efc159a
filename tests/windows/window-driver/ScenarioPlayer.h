#pragma once

#include "RunningProgram.h"
#include "ScenarioTable.h"

#include <memory>
#include <string>

// Plays the steps of one scenario on the window program: starts it, types and
// clicks as a user would, and checks what the window then shows. A step that
// finds something else throws StepFailure; the program still running when
// the player goes is ended.
class ScenarioPlayer {
public:
    explicit ScenarioPlayer(std::wstring program) : program_(std::move(program)) {}

    void Play(const Step& step);

private:
    void Start(const Step& step);
    void Key(const Step& step);
    void Type(const Step& step);
    void Burst(const Step& step);
    void Keypad(const Step& step);
    void Layout(const Step& step);
    void ClickControl(const Step& step);
    void DoubleClickControl(const Step& step);
    void Expect(const Step& step);
    void Checked(const Step& step);
    void Box(const Step& step);
    void Answer(const Step& step);
    void ClientSize(const Step& step);
    void Centred(const Step& step);
    void Topmost(const Step& step);
    void Exit(const Step& step);

    const RunningProgram& Running() const;
    // Brings the program's box, or else its window, in front, where keys go.
    void BringForward() const;
    POINT ClickPoint(const std::string& target) const;

    std::wstring program_;
    std::unique_ptr<RunningProgram> running_;
};
