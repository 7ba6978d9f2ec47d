/*
 * Provides two text fields for the active object, one for keywords and one for its description.
 * TCustomMemoView does the work for both, and the derived views differ in how they read and write
 * the text and in their captions and messages. Typing goes through MemoChange into every live
 * active object that has such a text, and each change is reported to the document. Changes from
 * the document, including an undo, come back through SlideShowModified to UpdateView, which leaves
 * the field alone if it already shows the text.
 */
#include "GUI/Views/MemoViews.h"

#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/ObjectInterfaces.h"
#include "MiscUnits/ControlTools.h"
#include "MiscUnits/GUITools.h"

#include <QKeyEvent>
#include <QLayout>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTextCursor>

namespace Lumora {

namespace {

constexpr TResourceString _sKeywordsViewCaption{"Stichworte"};
constexpr TResourceString _sKeywordsViewDescription{"Eingabefeld für Stichworte"};
constexpr TResourceString _sNoKeywords{"Das Objekt besitzt keine Stichworte."};
constexpr TResourceString _sTextViewCaption{"Beschreibung"};
constexpr TResourceString _sTextViewDescription{"Eingabefeld für Texte"};
constexpr TResourceString _sNoText{"Das Objekt besitzt keinen editierbaren Text"};

/// Leaves undoing to the host, since the document's history holds every change of the text.
class TMemo : public QPlainTextEdit {
public:
    explicit TMemo(QWidget* parent) : QPlainTextEdit(parent) { setUndoRedoEnabled(false); }

protected:
    bool event(QEvent* event) override
    {
        // Qt offers a key as ShortcutOverride first, and a widget that accepts it receives it as
        // ordinary input instead of the shortcut being triggered. Leaving undo unaccepted lets the
        // host's shortcut have it.
        if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo))
            return false;
        return QPlainTextEdit::event(event);
    }
};

// StartUp and ShutDown share this list, so that what is registered is also what gets unregistered.
TClassList ViewPlugins()
{
    return {TIKeywordsViewPlugin::Class(), TITextViewPlugin::Class()};
}

}  // namespace

TCustomMemoView::TCustomMemoView(QWidget* owner)
    : TSlideShowObjectPropertyInterfaceBase(owner), m_memo(new TMemo(MainPanel))
{
    m_memo->setFrameShape(QFrame::NoFrame);
    // Tab leads to the next control and cannot be typed into the text.
    m_memo->setTabChangesFocus(true);
    MainPanel->layout()->addWidget(m_memo);
    Tools::ConnectChange(m_memo, &QPlainTextEdit::textChanged, this,
                         [this] { CatchAndReport([this] { MemoChange(); }); });
}

std::optional<QString> TCustomMemoView::NotSupported() const
{
    // An empty text is still a text: only a missing value means that the object has none, and then
    // the message appears.
    return ReadText(SupportedObject()) ? std::nullopt : std::optional(NotSupportedMessage());
}

void TCustomMemoView::UpdateView()
{
    // Remembered before the inherited call, which may bring in another object.
    const TSlideShowObject* previous = SupportedObject();
    Inherited::UpdateView();
    const bool sameObject = SupportedObject() == previous;
    const auto text = ReadText(SupportedObject());
    // This also ends the round trip of the user's own typing: the change comes back as an update,
    // but the text is the same, so the caret and selection stay as they are.
    if (!text || GUITools::GetMemoText(m_memo) == *text)
        return;
    // An undo brings back an earlier text of the same object, and the user types on where the caret was.
    const int position = m_memo->textCursor().position();
    GUITools::SetMemoText(m_memo, *text);
    if (sameObject) {
        QTextCursor caret = m_memo->textCursor();
        // The restored text may be shorter than the old position. characterCount() includes the
        // closing paragraph mark, so "abc" counts 4 and its last caret position is 3.
        caret.setPosition(std::min(position, m_memo->document()->characterCount() - 1));
        // textCursor() returned a copy, so the move takes effect only when it is set back.
        m_memo->setTextCursor(caret);
    }
}

void TCustomMemoView::SlideShowModified()
{
    Inherited::SlideShowModified();
    const auto changesText = [this](const TUpdateItem& item) {
        // An undo says no more than uimFullUpdate.
        return item.UpdateType == utModified && item.SlideShowObject == ActiveObject()
               && item.More.ContainsAny({uimContentChanged, uimFullUpdate});
    };
    // Several changes can arrive together, and one match is enough for a single update. Without
    // the check for an active object, an item that names no object would match a null one.
    if (SlideShow() && ActiveObject() && std::ranges::any_of(SlideShow()->UpdateList, changesText))
        UpdateView();
}

void TCustomMemoView::MemoChange()
{
    // Read once up front, so that all objects get the same text even if the field is refreshed in
    // between.
    const QString text = GUITools::GetMemoText(m_memo);
    BeginUpdate({});
    // Closes the update even if writing to one of the objects throws.
    const auto endUpdate = qScopeGuard([this] { EndUpdate(); });
    for (TSlideShowObject* object : LiveActiveObjects()) {
        // Objects without such a text are skipped. WriteText depends on this, since its reference
        // cast throws std::bad_cast for them.
        if (ReadText(object)) {
            WriteText(*object, text);
            object->Change({uimContentChanged}, this);
        }
    }
}

QString TIKeywordsView::Caption() const
{
    return _sKeywordsViewCaption;
}

std::optional<QString> TIKeywordsView::ReadText(const TSlideShowObject* object) const
{
    // A null object gives a null cast result and so no text, which is why the callers pass
    // SupportedObject() on without checking it.
    const auto* keywords = dynamic_cast<const IKeywords*>(object);
    return keywords ? std::optional(keywords->GetKeywords()) : std::nullopt;
}

void TIKeywordsView::WriteText(TSlideShowObject& object, const QString& text) const
{
    dynamic_cast<IKeywords&>(object).SetKeywords(text);
}

QString TIKeywordsView::NotSupportedMessage() const
{
    return _sNoKeywords;
}

QString TITextView::Caption() const
{
    return _sTextViewCaption;
}

std::optional<QString> TITextView::ReadText(const TSlideShowObject* object) const
{
    // As with the keywords, both a null object and one without the interface yield no value,
    // whereas an empty text yields an empty string.
    const auto* text = dynamic_cast<const IText*>(object);
    return text ? std::optional(text->GetText()) : std::nullopt;
}

void TITextView::WriteText(TSlideShowObject& object, const QString& text) const
{
    dynamic_cast<IText&>(object).SetText(text);
}

QString TITextView::NotSupportedMessage() const
{
    return _sNoText;
}

QString TIKeywordsViewPlugin::Description() const
{
    return _sKeywordsViewDescription;
}

QString TITextViewPlugin::Description() const
{
    return _sTextViewDescription;
}

void MemoViews::StartUp()
{
    SlideShowGlobals::SlideShowPlugins->RegisterPluginsAndClasses(ViewPlugins());
}

void MemoViews::ShutDown()
{
    SlideShowGlobals::SlideShowPlugins->UnregisterPlugins(ViewPlugins());
}

}  // namespace Lumora
