/*
 * Sets QT_QPA_PLATFORM to offscreen when it is unset or empty; platform_ is declared before
 * application_, so this happens before Qt reads it.
 */
#include "OffscreenApplication.h"

#include <QByteArray>
#include <QtGlobal>

namespace testsupport {

OffscreenApplication::OffscreenUnlessChosen::OffscreenUnlessChosen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    }
}

OffscreenApplication::OffscreenApplication(int argc, char** argv) : application_(argc, argv) {
    application_.SetTitle("TarvelWiegand");
}

} // namespace testsupport
