#include "Platform/Graphics/ImageFile.h"

#include "Platform/Graphics/Bitmap32.h"
#include "Platform/Graphics/Graphic.h"
#include "Platform/Runtime/Stream.h"
#include "Tests/Support/Testing.h"
#include "Tests/Support/Workers.h"

namespace Lumora::Testing {

TEST(ImageFile, APictureLargerThanAnyMayBeIsRefusedWithoutWaitingForTheBudget)
{
    // A whole GIF whose screen and picture claim 65,535 x 65,535 pixels.
    const QByteArray gif = Hex("474946383961 FFFF FFFF 800000 FF0000 000000 2C 00000000 FFFF FFFF 00 02 02440A 00 3B");
    EXPECT_TRUE(RefusedAsTooLargeWithoutWaiting([&] { DecodeImage(gif, "gif"); }));
}

TEST(ImageFile, PNGsAreLeftToOurOwnDecoder)
{
    const QByteArray png = EncodeImage(TBitmap32(2, 2, clRed32).Image(), "png");
    EXPECT_THROW(DecodeImage(png, "png"), EInvalidGraphic);
    TMemoryStream stream(png);
    EXPECT_THROW(DecodeImage(stream, "png"), EInvalidGraphic);
}

}  // namespace Lumora::Testing
