// The main of every GUI test program: an offscreen Qt application (unless a
// platform was chosen, e.g. xcb under Xvfb) with the toolkit's application
// object titled as the real program is, and a watch for modal boxes.
#include "ModalBoxes.h"
#include "toolkit/Application.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    }
    testing::InitGoogleTest(&argc, argv);
    toolkit::TApplication application(argc, argv);
    application.SetTitle("TarvelWiegand");
    testsupport::StartWatchingBoxes();
    return RUN_ALL_TESTS();
}
