// Program entry.
#include "MainUnit.h"
#include "toolkit/Application.h"

int main(int argc, char* argv[]) {
    toolkit::TApplication Application(argc, argv);
    Application.Initialize();
    Application.SetTitle("TarvelWiegand");
    Application.SetDesktopFileName("fr.tarvel.TarvelWiegand");
    Application.CreateForm(MainForm);
    Application.Run();
    return 0;
}
