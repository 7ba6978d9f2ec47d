#pragma once

#include "Platform/Runtime/Class.h"

#include <QLabel>
#include <QStringList>

namespace Lumora {

/// The end of a path from which folders are dropped first.
enum TDirection { drFromLeft, drFromRight };

/// Shows a path, with "..." in place of the folders that its width has no room for.
class TFileLabel : public QLabel, public TObject {
    LUMORA_CLASS(TFileLabel, TObject)
public:
    explicit TFileLabel(QWidget* parent = nullptr);

    const QString& FileName() const { return m_fileName; }
    void SetFileName(const QString& fileName);
    const QString& Separator() const { return m_separator; }
    void SetSeparator(const QString& separator);
    /// Shown in front of the path and never shortened: the path has the room that it leaves.
    const QString& Prefix() const { return m_prefix; }
    void SetPrefix(const QString& prefix);
    TDirection Direction() const { return m_direction; }
    void SetDirection(TDirection direction);
    /// Unlike setGeometry it shortens at once, also while the label is not shown.
    void SetBounds(int left, int top, int width, int height);

    /// What is shown.
    QString Caption() const { return text(); }
    /// The pieces between the separators.
    QStringList Parts() const;
    bool HasDrive() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void AdjustCaption() { setText(Shortened()); }
    QString Shortened() const;
    QString ShortenedPath(int available) const;

    QString m_fileName;
    QString m_prefix;
    QString m_separator = "\\";
    TDirection m_direction = drFromLeft;
};

}  // namespace Lumora

namespace Lumora::FileLbl {

/// The pieces between the separators, empty ones too. An empty separator gives one piece.
QStringList sBreakApart(const QString& text, const QString& separator);

}  // namespace Lumora::FileLbl
