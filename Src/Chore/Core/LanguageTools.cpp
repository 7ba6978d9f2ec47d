#include "Chore/Core/LanguageTools.h"

#include "Chore/Core/LanguageInterface.h"
#include "Platform/Runtime/FileStream.h"

#include <QAction>
#include <QBitmap>
#include <QToolButton>

namespace Lumora::LanguageTools {

bool LocalizeToolBtnImage(QToolButton* button, const QString& fileName, TColor maskColor)
{
    const QString localized = LanguageInterface::LocalizedFilename(fileName, true, lfkImage);
    return !localized.isEmpty() && LoadToolBtnImage(button, localized, maskColor);
}

bool LoadToolBtnImage(QToolButton* button, const QString& fileName, TColor maskColor)
{
    QPixmap picture;
    if (button->icon().isNull() || !Succeeds([&] { return picture.loadFromData(ReadFileBytes(fileName)); }))
        return false;
    if (maskColor != clNone)
        picture.setMask(picture.createMaskFromColor(ToQColor(maskColor)));
    if (QAction* action = button->defaultAction())
        action->setIcon(picture);
    button->setIcon(picture);
    return true;
}

}  // namespace Lumora::LanguageTools
