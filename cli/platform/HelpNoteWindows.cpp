#include "platform/HelpNote.h"

namespace twdecode::platform {

std::string_view HelpNote() {
    return R"(
Sous Windows, le fichier de formats de l'utilisateur est
%APPDATA%\tarvelwiegand\formats.toml (ou, si XDG_CONFIG_HOME est défini,
%XDG_CONFIG_HOME%\tarvelwiegand\formats.toml) ; des lectures tapées au clavier
se terminent par Ctrl+Z puis Entrée.
  twdecode -f C:\journaux\porte3.txt
  twdecode --chercher --format tsv -f C:\journaux\porte3.txt > lectures.tsv
  type C:\journaux\porte3.txt | twdecode --format=json -
  twdecode --formats C:\journaux\site.toml --liste-formats
formats-exemple.toml, dans le dossier d'installation, est un fichier de
formats commenté pour commencer.
)";
}

std::string_view FormatsOptionHelp() {
    return "ajoute les formats décrits dans le fichier TOML (répétable), en plus de "
           "%APPDATA%\\tarvelwiegand\\formats.toml s'il existe";
}

} // namespace twdecode::platform
