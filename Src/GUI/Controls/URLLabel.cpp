#include "GUI/Controls/URLLabel.h"

#include "Chore/Core/SlideShowGlobals.h"
#include "Platform/Desktop/Launch.h"

#include <QMouseEvent>

namespace Lumora {

TURL::TURL(QWidget* parent) : QLabel(parent), OnClick([this](TObject*) { JumpToUrl(); })
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);

    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, Qt::darkRed);
    setPalette(colors);
}

void TURL::JumpToUrl() const
{
    // A Windows path names a file, which is looked for as stored names are.
    if (!Desktop::IsWindowsPath(URL))
        Desktop::OpenLink(URL);
    else if (const QString file = SlideShowGlobals::RelFileName(URL.trimmed(), {}); !file.isEmpty())
        Desktop::OpenFile(file);
}

void TURL::mousePressEvent(QMouseEvent* event)
{
    event->setAccepted(event->button() == Qt::LeftButton);
}

void TURL::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnClick && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        CatchAndReport([this] { OnClick(this); });
}

}  // namespace Lumora
