/*
 * Runs the tests inside one sandbox, with a fixed random seed and with handlers that turn an
 * uncaught exception or an unexpected message box into a test failure.
 */
#include "Platform/Runtime/Exception.h"
#include "Platform/Runtime/Random.h"
#include "Platform/Widgets/MessageBoxes.h"
#include "Tests/Support/Sandbox.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // GoogleTest takes its own flags out of argv before the sandbox passes the rest to
    // QApplication.
    testing::InitGoogleTest(&argc, argv);
    const Lumora::Testing::TSandbox sandbox(argc, argv);
    Lumora::SetRandSeed(1);
    Lumora::SetExceptionHandler(
        [](const QString& message) { ADD_FAILURE() << "Nobody caught: " << message.toStdString(); });
    Lumora::SetMessageBoxHandler([](const Lumora::TMessageBox& box) {
        ADD_FAILURE() << "Nobody expected the message box: " << box.Text.toStdString();
        return Lumora::mrCancel;
    });
    return RUN_ALL_TESTS();
}
