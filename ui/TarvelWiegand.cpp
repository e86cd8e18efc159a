// Program entry.
#include "MainUnit.h"
#include "TerminalAnswer.h"
#include "toolkit/Application.h"

#include <cstdio>
#include <string_view>

namespace {

#ifdef _WIN32
constexpr std::string_view HelpText =
    R"(Usage : TarvelWiegand.exe [/D]

Ouvre la fenêtre TarvelWiegand, qui décode pendant la frappe les sept octets
bruts d'une lecture de carte : trame Wiegand ou piste magnétique.

  /D              ouvre la fenêtre avec le panneau de diagnostic (octets en
                  binaire)
  /?, --help      affiche cette aide
  --version       affiche la version

Seul le premier argument est examiné ; tout autre est ignoré.
Pour la ligne de commande : twdecode --help. Voir aussi LISEZMOI.txt.
)";
#else
constexpr std::string_view HelpText =
    R"(Usage : tarvelwiegand [/D]

Ouvre la fenêtre TarvelWiegand, qui décode pendant la frappe les sept octets
bruts d'une lecture de carte : trame Wiegand ou piste magnétique.

  /D         ouvre la fenêtre avec le panneau de diagnostic (octets en binaire)
  --help     affiche cette aide
  --version  affiche la version

Seul le premier argument est examiné ; tout autre est ignoré.
Pour la ligne de commande : twdecode --help. Manuel : man tarvelwiegand.
)";
#endif

constexpr std::string_view VersionText = "TarvelWiegand " TW_PROJECT_VERSION "\n";

// Linux users ask any program for --help and --version and expect an answer
// on the terminal, not a window: these two are answered before Qt starts, so
// they work without a display too. Windows users also ask with /?.
const std::string_view* TerminalAnswer(int argc, char* argv[]) {
    if (argc < 2) {
        return nullptr;
    }
    const std::string_view argument = argv[1];
#ifdef _WIN32
    if (argument == "/?") {
        return &HelpText;
    }
#endif
    if (argument == "--help") {
        return &HelpText;
    }
    if (argument == "--version") {
        return &VersionText;
    }
    return nullptr;
}

int Answer(std::string_view text) {
    if (!WriteTerminalAnswer(text)) {
        std::fputs("tarvelwiegand : écriture impossible sur la sortie standard\n", stderr);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (const std::string_view* answer = TerminalAnswer(argc, argv)) {
        return Answer(*answer);
    }
    toolkit::TApplication Application(argc, argv);
    Application.Initialize();
    Application.SetTitle("TarvelWiegand");
    Application.SetDesktopFileName("fr.tarvel.TarvelWiegand");
    Application.CreateForm(MainForm);
    Application.Run();
    return 0;
}
