#include "StartupGuard.h"

#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace toolkit::detail {

namespace {

// The context's strings are literals of the code that logged, so keeping the
// pointers is safe.
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::string program;
std::vector<HeldMessage> held;

[[noreturn]] void ReportNoScreen() {
    std::fprintf(stderr,
                 "%s : impossible d'ouvrir l'écran, aucun affichage graphique n'est "
                 "disponible.\n",
                 program.c_str());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

void HoldBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        ReportNoScreen();
    }
    held.push_back({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

StartupGuard::StartupGuard(std::string programName) {
    program = std::move(programName);
    previousHandler = qInstallMessageHandler(HoldBack);
}

StartupGuard::~StartupGuard() {
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(message.file, message.line, message.function,
                                         message.category);
        qt_message_output(message.type, context, message.text);
    }
    held.clear();
}

} // namespace toolkit::detail
