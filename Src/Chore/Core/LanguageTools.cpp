#include "Chore/Core/LanguageTools.h"

#include "Chore/Core/LanguageInterface.h"
#include "Platform/Codecs/PNGCodec.h"
#include "Platform/Runtime/FileStream.h"
#include "Platform/Runtime/Stream.h"

#include <QAction>
#include <QBitmap>
#include <QToolButton>

namespace Lumora::LanguageTools {

namespace {

/// A language's pictures come from outside: a PNG among them is read by our own decoder, as every PNG from outside is.
bool LoadPicture(QPixmap& picture, const QByteArray& file)
{
    if (!file.startsWith("\x89PNG\r\n\x1A\n"))
        return picture.loadFromData(file);
    TMemoryStream stream(file);
    picture = QPixmap::fromImage(DecodePNG(stream).Image);
    return !picture.isNull();
}

}  // namespace

bool LocalizeToolBtnImage(QToolButton* button, const QString& fileName, TColor maskColor)
{
    const QString localized = LanguageInterface::LocalizedFilename(fileName, true, lfkImage);
    return !localized.isEmpty() && LoadToolBtnImage(button, localized, maskColor);
}

bool LoadToolBtnImage(QToolButton* button, const QString& fileName, TColor maskColor)
{
    QPixmap picture;
    if (button->icon().isNull() || !Succeeds([&] { return LoadPicture(picture, ReadFileBytes(fileName)); }))
        return false;
    if (maskColor != clNone)
        picture.setMask(picture.createMaskFromColor(ToQColor(maskColor)));
    if (QAction* action = button->defaultAction())
        action->setIcon(picture);
    button->setIcon(picture);
    return true;
}

}  // namespace Lumora::LanguageTools
