#include "Platform/Graphics/ImageFile.h"

#include "Platform/Graphics/Bitmap32.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/Stream.h"
#include "Tests/Support/Testing.h"

#include <thread>

namespace Lumora::Testing {

TEST(ImageFile, APNGThatWaitsForItsShareOfTheBudgetHasReadNoMoreThanItsHeader)
{
    TMemoryBudget budget(100);
    std::vector<TMemoryBudget::TShare> held;
    held.push_back(budget.Take(100));
    TMemoryStream file(EncodeImage(TBitmap32(300, 200, clRed32).Image(), "png"));
    QImage image;
    std::jthread worker([&] {
        const FullSizeDecodes::TScope decoding(budget);
        image = DecodeImage(file, "png");
    });
    while (budget.Waiting() == 0)
        std::this_thread::yield();
    EXPECT_LE(file.Position(), 64);
    held.clear();
    worker.join();
    EXPECT_EQ(image.pixel(299, 199), qRgb(255, 0, 0));
}

}  // namespace Lumora::Testing
