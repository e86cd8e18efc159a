#include "TerminalAnswer.h"

#include <cstdio>

bool WriteTerminalAnswer(std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
}
