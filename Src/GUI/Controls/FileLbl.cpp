#include "GUI/Controls/FileLbl.h"

#include <algorithm>
#include <utility>

namespace Lumora {

TFileLabel::TFileLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // The text follows the width, so the width must not follow the text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TFileLabel::SetFileName(const QString& fileName)
{
    if (std::exchange(m_fileName, fileName) != fileName)
        AdjustCaption();
}

void TFileLabel::SetSeparator(const QString& separator)
{
    if (std::exchange(m_separator, separator) != separator)
        AdjustCaption();
}

void TFileLabel::SetPrefix(const QString& prefix)
{
    if (std::exchange(m_prefix, prefix) != prefix)
        AdjustCaption();
}

void TFileLabel::SetDirection(TDirection direction)
{
    if (std::exchange(m_direction, direction) != direction)
        AdjustCaption();
}

void TFileLabel::SetBounds(int left, int top, int width, int height)
{
    setGeometry(left, top, width, height);
    AdjustCaption();
}

QStringList TFileLabel::Parts() const
{
    return FileLbl::sBreakApart(m_fileName, m_separator);
}

bool TFileLabel::HasDrive() const
{
    const QString first = Parts().constFirst();
    return first.size() > 1 && first.endsWith(u':');
}

void TFileLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    AdjustCaption();
}

QString TFileLabel::Shortened() const
{
    return m_prefix + ShortenedPath(width() - fontMetrics().horizontalAdvance(m_prefix));
}

QString TFileLabel::ShortenedPath(int available) const
{
    const auto widthOf = [metrics = fontMetrics()](const QString& text) { return metrics.horizontalAdvance(text); };
    if (widthOf(m_fileName) <= available)
        return m_fileName;

    QStringList folders = Parts();
    QString name = folders.takeLast();
    const QString dots = "..." + m_separator;
    int room = available - widthOf(dots) - widthOf(name);
    if (room <= 0)
        return name;
    const QString drive = HasDrive() && !folders.isEmpty() ? folders.takeFirst() + m_separator : QString();
    room -= widthOf(drive);
    if (room <= 0)
        return dots + name;

    const bool keepLast = m_direction == drFromLeft;
    if (keepLast)
        std::ranges::reverse(folders);
    QString kept;
    for (const QString& folder : folders) {
        const QString more = keepLast ? folder + m_separator + kept : kept + folder + m_separator;
        if (widthOf(more) > room)
            break;
        kept = more;
    }
    return drive + (keepLast ? dots + kept : kept + dots) + name;
}

QStringList FileLbl::sBreakApart(const QString& text, const QString& separator)
{
    return separator.isEmpty() ? QStringList{text} : text.split(separator);
}

}  // namespace Lumora
