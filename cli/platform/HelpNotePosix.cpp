#include "platform/HelpNote.h"

namespace twdecode::platform {

std::string_view HelpNote() {
    return R"(
Le paquet Debian installe des fichiers à essayer dans
/usr/share/doc/tarvelwiegand/examples : journal-exemple.txt,
journal-clavier.txt et formats-exemple.toml.
)";
}

std::string_view FormatsOptionHelp() {
    return "ajoute les formats décrits dans le fichier TOML (répétable), en plus de "
           "$XDG_CONFIG_HOME/tarvelwiegand/formats.toml s'il existe";
}

} // namespace twdecode::platform
