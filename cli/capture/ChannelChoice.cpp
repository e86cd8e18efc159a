#include "capture/ChannelChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace twdecode {

namespace {

bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<int> NamedChannel(std::span<const std::string> names,
                                std::span<const std::string_view> words) {
    for (std::size_t channel = 0; channel < names.size(); ++channel) {
        for (const std::string_view word : words) {
            if (SameWord(names[channel], word)) {
                return static_cast<int>(channel);
            }
        }
    }
    return std::nullopt;
}

std::string Channel(std::span<const std::string> names, int channel) {
    std::string text = "canal " + std::to_string(channel);
    const std::string& name = names[static_cast<std::size_t>(channel)];
    return name.empty() ? text : text + " « " + name.substr(0, 40) + " »";
}

} // namespace

ChannelChoice ChooseChannels(std::span<const std::string> names, const WireSettings& settings) {
    ChannelChoice choice;
    const int count = static_cast<int>(names.size());
    constexpr std::array<std::string_view, 4> d0Words{"D0", "DATA0", "green", "vert"};
    constexpr std::array<std::string_view, 4> d1Words{"D1", "DATA1", "white", "blanc"};
    const std::optional<int> namedD0 = NamedChannel(names, d0Words);
    const std::optional<int> namedD1 = NamedChannel(names, d1Words);
    std::string why;
    if (settings.d0 || settings.d1) {
        choice.d0 = settings.d0.value_or(namedD0.value_or(0));
        choice.d1 = settings.d1.value_or(namedD1.value_or(choice.d0 == 1 ? 0 : 1));
        why = "--d0, --d1";
    } else if (namedD0 && namedD1 && *namedD0 != *namedD1) {
        choice.d0 = *namedD0;
        choice.d1 = *namedD1;
        why = "noms des sondes";
    } else {
        why = "les deux premiers canaux ; --d0 N --d1 N pour d'autres";
    }
    if (count < 2) {
        choice.fault = "la capture n'a qu'un canal : il en faut deux, D0 et D1";
        return choice;
    }
    for (const auto& [option, channel] : {std::pair{"--d0", choice.d0}, {"--d1", choice.d1}}) {
        if (channel >= count) {
            choice.fault = std::string(option) + " " + std::to_string(channel) +
                           " : la capture a " + std::to_string(count) + " canaux, de 0 à " +
                           std::to_string(count - 1);
            return choice;
        }
    }
    if (choice.d0 == choice.d1) {
        choice.fault = "D0 et D1 sur le même canal " + std::to_string(choice.d0);
        return choice;
    }
    choice.said = "D0 = " + Channel(names, choice.d0) + ", D1 = " + Channel(names, choice.d1) +
                  " (" + why + ")";
    return choice;
}

} // namespace twdecode
