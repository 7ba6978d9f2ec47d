/*
 * Puts values into controls while their change handlers are held off, reads memo text, and adjusts
 * the look of panels and image lists. Spin edits lose their OnChange for the length of a call; for
 * the other controls Tools does the silencing.
 */
#include "MiscUnits/GUITools.h"

#include "MiscUnits/ControlTools.h"
#include "MiscUnits/GR32_Tools.h"
#include "MiscUnits/TarvoSpinEdit.h"
#include "Platform/Runtime/Text.h"
#include "Platform/Widgets/ImageList.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace Lumora::GUITools {

void SetJvSpinEdit(TTarvoSpinEdit* edit, double value)
{
    // The guard must outlive the call: it empties OnChange and puts the handler back when the
    // function ends, even by an exception.
    const QScopedValueRollback<TNotifyEvent> silence(edit->OnChange, {});
    edit->SetValue(value);
}

void SetJvSpinEditMaxValue(TTarvoSpinEdit* edit, double value)
{
    const QScopedValueRollback<TNotifyEvent> silence(edit->OnChange, {});
    edit->SetMaxValue(value);
}

// The comparison is with CR LF text, so several lines separated by bare LF never match and are set
// anew.
void SetMemoText(QPlainTextEdit* memo, const QString& text)
{
    // Setting the same text would still move the cursor and end the memo's undo history.
    if (GetMemoText(memo) == text)
        return;
    const Tools::TChangeSilence silence({memo});
    memo->setPlainText(text);
}

void SetSpeedBtnDown(QAbstractButton* button, bool down)
{
    Tools::SetRadioButton(button, down);
}

void SetScrollBarPos(QScrollBar* scrollBar, int position)
{
    Tools::SetTrackBarPos(scrollBar, position);
}

QString GetMemoText(const QPlainTextEdit* memo)
{
    // The plain form would turn no-break spaces into blanks.
    return memo->document()->toRawText().replace(QChar::ParagraphSeparator, CRLF).replace(QChar::LineSeparator, CRLF);
}

void ChangeParentBackground(QWidget* control, bool value)
{
    const QList<QWidget*> children = control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        ChangeParentBackground(child, value);
    // The types are compared exactly, so classes derived from QFrame, such as QLabel, are left
    // alone.
    const bool isPanel = control->metaObject() == &QFrame::staticMetaObject;
    const bool isFrame = control->metaObject() == &QWidget::staticMetaObject && !children.isEmpty();
    if (isPanel || isFrame || qobject_cast<QGroupBox*>(control))
        control->setAutoFillBackground(!value);
}

void CreateDisabledImageList(const TImageList& source, TImageList& dest, TColor color)
{
    // Clearing comes first, so source and dest must be different lists.
    dest.Clear();
    for (int i = 0; i < source.Count(); ++i) {
        if (const std::optional<TBitmap32> image = GR32_Tools::CreateDisabledBitmap(source, i, Color32(color)))
            dest.Add(*image);
    }
}

}  // namespace Lumora::GUITools
