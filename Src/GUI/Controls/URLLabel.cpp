#include "GUI/Controls/URLLabel.h"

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
    Desktop::OpenLink(URL);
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
