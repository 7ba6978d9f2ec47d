#pragma once

#include "GUI/Docking/ViewPlugin.h"
#include "GUI/Views/PropertyViewBase.h"

class QPlainTextEdit;

namespace Lumora {

/// Edits one text of the active objects in a memo. Every change of the memo is an undo step.
class TCustomMemoView : public TSlideShowObjectPropertyInterfaceBase {
    LUMORA_CLASS(TCustomMemoView, TSlideShowObjectPropertyInterfaceBase)
public:
    std::optional<QString> NotSupported() const override;
    void SlideShowModified() override;
    void UpdateView() override;

protected:
    explicit TCustomMemoView(QWidget* owner);

    QPlainTextEdit* Memo() const { return m_memo; }
    /// Nothing for null and for an object without such a text.
    virtual std::optional<QString> ReadText(const TSlideShowObject* object) const = 0;
    /// Only called for an object that has the text.
    virtual void WriteText(TSlideShowObject& object, const QString& text) const = 0;
    virtual QString NotSupportedMessage() const = 0;

private:
    void MemoChange();

    QPlainTextEdit* const m_memo;
};

/// The keywords of the active objects.
class TIKeywordsView : public TCustomMemoView {
    LUMORA_CLASS(TIKeywordsView, TCustomMemoView)
public:
    QPlainTextEdit* const KeywordsEdit = Memo();

    explicit TIKeywordsView(QWidget* owner = nullptr) : TCustomMemoView(owner) {}

    QString Caption() const override;

protected:
    std::optional<QString> ReadText(const TSlideShowObject* object) const override;
    void WriteText(TSlideShowObject& object, const QString& text) const override;
    QString NotSupportedMessage() const override;
};

/// The text of the active objects.
class TITextView : public TCustomMemoView {
    LUMORA_CLASS(TITextView, TCustomMemoView)
public:
    QPlainTextEdit* const TextEdit = Memo();

    explicit TITextView(QWidget* owner = nullptr) : TCustomMemoView(owner) {}

    QString Caption() const override;

protected:
    std::optional<QString> ReadText(const TSlideShowObject* object) const override;
    void WriteText(TSlideShowObject& object, const QString& text) const override;
    QString NotSupportedMessage() const override;
};

class TIKeywordsViewPlugin : public TViewPlugin {
    LUMORA_CLASS(TIKeywordsViewPlugin, TViewPlugin)
public:
    const TClass* ViewClass() const override { return TIKeywordsView::Class(); }
    QString Description() const override;
};

class TITextViewPlugin : public TViewPlugin {
    LUMORA_CLASS(TITextViewPlugin, TViewPlugin)
public:
    const TClass* ViewClass() const override { return TITextView::Class(); }
    QString Description() const override;
};

}  // namespace Lumora

namespace Lumora::MemoViews {

void StartUp();
void ShutDown();

}  // namespace Lumora::MemoViews
