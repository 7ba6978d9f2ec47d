#include "Platform/Graphics/ImageFile.h"

#include "Platform/Graphics/Bitmap32.h"
#include "Platform/Graphics/Graphic.h"
#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/Stream.h"
#include "Tests/Support/Testing.h"

#include <thread>

namespace Lumora::Testing {

TEST(ImageFile, APictureLargerThanAnyMayBeIsRefusedWithoutWaitingForTheBudget)
{
    TMemoryBudget budget(100);
    const TMemoryBudget::TShare held = budget.Take(100);
    // A whole GIF whose screen and picture claim 65,535 x 65,535 pixels.
    const QByteArray gif = Hex("474946383961 FFFF FFFF 800000 FF0000 000000 2C 00000000 FFFF FFFF 00 02 02440A 00 3B");
    bool refused = false;
    std::jthread worker([&] {
        const FullSizeDecodes::TScope decoding(budget);
        try {
            DecodeImage(gif, "gif");
        } catch (const EImageTooLarge&) {
            refused = true;
        } catch (...) {
        }
    });
    worker.join();  // a decode that waited for the share held here would never end
    EXPECT_TRUE(refused);
}

TEST(ImageFile, PNGsAreLeftToOurOwnDecoder)
{
    const QByteArray png = EncodeImage(TBitmap32(2, 2, clRed32).Image(), "png");
    EXPECT_THROW(DecodeImage(png, "png"), EInvalidGraphic);
    TMemoryStream stream(png);
    EXPECT_THROW(DecodeImage(stream, "png"), EInvalidGraphic);
}

}  // namespace Lumora::Testing
