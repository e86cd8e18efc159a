#include "QtFrench.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace toolkit::detail {

bool InstallQtFrench(const QString& folder) {
    const QString from =
        folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // Owned by the application, so it lives exactly as long as Qt reads it.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_fr"), from) ||
        !QCoreApplication::installTranslator(translator.get())) {
        return false;
    }
    translator.release();
    return true;
}

} // namespace toolkit::detail
