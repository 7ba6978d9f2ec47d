#pragma once

#include "Platform/Runtime/Numbers.h"
#include "Platform/Runtime/Set.h"

#include <QPointer>
#include <QWidget>

#include <new>
#include <type_traits>
#include <vector>

class QAbstractButton;
class QAbstractSlider;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace Lumora {

/// The edges of its parent to which a control keeps its distance.
enum TAnchorKind : Byte { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;

using TControlArray = std::vector<QWidget*>;
using TControlArrayArray = std::vector<TControlArray>;

/// One control of a column.
struct TControlAlignInfo {
    QWidget* Control = nullptr;
    /// @name The column's least and greatest width; 0 for none
    /// @{
    int MinWidth = 0;
    int MaxWidth = 0;
    /// @}
    /// With akRight the control keeps its right edge.
    TAnchors Anchors;
    /// The pixels per inch for which the widths are given.
    int SourceDPI = 0;
    /// Whether the widths are converted to the screen's pixels per inch.
    bool Scale = false;
};

using TControlAlignInfoArray = std::vector<TControlAlignInfo>;
using TControlAlignInfoArrayArray = std::vector<TControlAlignInfoArray>;

/// The controls that FreezeComponent has disabled.
struct TFreezeInfo {
    QPointer<QObject> Component;
    std::vector<QPointer<QWidget>> Controls;
};

/// The keys and buttons that are held down.
struct TShiftState {
    Qt::KeyboardModifiers Modifiers;
    Qt::MouseButtons Buttons;

    bool operator==(const TShiftState&) const = default;
};

}  // namespace Lumora

namespace Lumora::Tools {

/// @name Columns of controls that have no layout manager
/// A spacing of -1 stands for DefaultHorzControlSpacing. The first column stays where it is, and one alone is left as
/// it is.
/// @{
extern int DefaultHorzControlSpacing;
extern int DefaultSourceDPI;

/// Left and top, unless set otherwise.
TAnchors GetAnchors(const QWidget* control);
void SetAnchors(QWidget* control, TAnchors anchors);

/// A sourceDPI of 0 stands for DefaultSourceDPI.
TControlAlignInfo ControlAlignInfo(QWidget* control, int minWidth, int maxWidth, TAnchors anchors, int sourceDPI,
                                   bool scale);
TControlArray ControlArray(std::initializer_list<QWidget*> controls);
void HorzAlignControls(const TControlArray& controls, int spacing);
void HorzAlignControlsMultiLine(const TControlArrayArray& columns, int spacing);
/// Scaled widths are written back to the records.
void HorzAlignControlsEx(TControlAlignInfoArrayArray& columns, int spacing);
/// @}

/// @name Enabling
/// @{

/// Disables the named controls of the tree that are not disabled themselves, except those of the named classes.
[[nodiscard]] TFreezeInfo FreezeComponent(QObject* component, const QStringList& exclude = {});
/// Enables again what freezing this component has disabled.
void UnFreezeComponent(const QObject* component, const TFreezeInfo& freezeInfo);
/// The control and everything in it.
void ChangeEnabled(QWidget* control, bool enabled);
void DisableAll(QWidget* control);
void EnableAll(QWidget* control);
/// @}

/// @name Setting a value without the control's change event
/// A handler connected with ConnectChange is the change event of a plain Qt control: the routines below hold it off,
/// and only it. The control's other signals, and Qt's own connections to the same one (a scroll area follows its bar),
/// go on. A button in a group also holds off the group's change event, and that of the button which goes up in
/// exchange. Controls, their contexts and the routines belong to the GUI thread: a handler asks whether it is held off
/// when it runs, which is during the setter only when its context lives in the control's thread.
/// @{
/// Whether one of the routines below is setting the value of this control, or of a button in this group.
bool ChangeSilenced(const QObject* control);

/// Holds off the change event of the controls while it lives.
class TChangeSilence {
public:
    explicit TChangeSilence(std::vector<const QObject*> controls);
    ~TChangeSilence();
    TChangeSilence(const TChangeSilence&) = delete;
    TChangeSilence& operator=(const TChangeSilence&) = delete;

private:
    std::vector<const QObject*> m_controls;
};

/// Calls the handler without the arguments. Taking them keeps the call dependent, so that a handler which needs them
/// is not checked against a call that is never made.
template <typename Handler, typename... Ignored>
void CallWithoutArguments(Handler& handler, const Ignored&...)
{
    handler();
}

/// Connects the handler as the control's change event; it may take the signal's arguments or none.
template <typename Control, typename Signal, typename Handler>
QMetaObject::Connection ConnectChange(Control* control, Signal signal, const QObject* context, Handler handler)
{
    return QObject::connect(control, signal, context,
                            [control, handler = std::move(handler)](const auto&... arguments) mutable {
                                if (ChangeSilenced(control))
                                    return;
                                if constexpr (std::is_invocable_v<Handler&, decltype(arguments)...>)
                                    handler(arguments...);
                                else
                                    CallWithoutArguments(handler, arguments...);
                            });
}

void SetTrackBarPos(QAbstractSlider* trackBar, int position);
void SetEdit(QLineEdit* edit, const QString& text);
void SetRadioButton(QAbstractButton* radioButton, bool checked);
void SetCheckBox(QAbstractButton* checkBox, bool checked);
void SetComboBoxIndex(QComboBox* comboBox, int index);
/// @}

/// The last page with that object name. Throws when there is none.
QWidget* FindPage(const QTabWidget* pageControl, const QString& name);
/// The component itself or the nearest of its parents that is a window; null when there is none.
QWidget* FindOwnerForm(QObject* component);

/// Makes a form that its own constructor already finds in reference; that is null when the constructor throws.
template <typename Form>
void CreateOwnerForm(QWidget* owner, Form*& reference)
{
    void* memory = ::operator new(sizeof(Form));
    reference = static_cast<Form*>(memory);
    try {
        reference = ::new (memory) Form(owner);
    } catch (...) {
        reference = nullptr;
        ::operator delete(memory);
        throw;
    }
}

/// From the key bits of a mouse message. They have none for Alt, which is taken from the keyboard.
TShiftState KeysToShiftState(int keys);

}  // namespace Lumora::Tools
