// The main of every GUI test program: the offscreen application and a watch
// for modal boxes, which fails any box no test answered.
#include "ModalBoxes.h"
#include "OffscreenApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const testsupport::OffscreenApplication application(argc, argv);
    testsupport::StartWatchingBoxes();
    return RUN_ALL_TESTS();
}
