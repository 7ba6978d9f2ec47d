#include "Platform/Runtime/Exception.h"
#include "Platform/Runtime/Random.h"
#include "Tests/Support/Sandbox.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const Lumora::Testing::TSandbox sandbox(argc, argv);
    Lumora::SetRandSeed(1);
    Lumora::SetExceptionHandler(
        [](const QString& message) { ADD_FAILURE() << "Nobody caught: " << message.toStdString(); });
    return RUN_ALL_TESTS();
}
