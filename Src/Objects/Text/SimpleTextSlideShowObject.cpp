#include "Objects/Text/SimpleTextSlideShowObject.h"

#include "Chore/Core/Benchmark.h"
#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Document/CustomSlideShowPlayer.h"
#include "MiscUnits/GR32_Tools.h"
#include "Objects/Text/OutlineTools.h"
#include "Platform/Runtime/Text.h"

namespace Lumora {

using namespace OutlineTools;

namespace {

constexpr TResourceString _sText{"Text"};
constexpr TResourceString _sTextCaption{"Text: %s"};
constexpr const char* TextBenchmark = "itxt";
constexpr int TextEstimate = 200;

}  // namespace

TSimpleTextSlideShowObject::TSimpleTextSlideShowObject() : TStyledText(tpDesigned, {0.25, 0.25, 0.75, 0.75}) {}

QString TSimpleTextSlideShowObject::Caption() const
{
    return _sText;
}

QString TSimpleTextSlideShowObject::ObjectCaption() const
{
    return Format(_sTextCaption, GetText());
}

void TSimpleTextSlideShowObject::SetPlacement(const TDoubleRect& value)
{
    m_textPlacement = value;
    ContentReplaced();
}

void TSimpleTextSlideShowObject::ContentReplaced()
{
    ForgetEditRects();
    m_vectorText.ForceMeasure();
    ContentChanged();
}

bool TSimpleTextSlideShowObject::InitText(const TBitmap32& bitmap)
{
    if (!IsFinite(m_textPlacement))
        return false;
    m_measuredRect = {};
    m_measuredRect = PrepareText(bitmap.BoundsRect(), GetDrawRect(bitmap));
    GR32_Tools::OffsetFixedRect(m_measuredRect, -std::max(m_measuredRect.Left, 0), -std::max(m_measuredRect.Top, 0));
    return true;
}

TFixedRect TSimpleTextSlideShowObject::GetDrawRect(const TBitmap32& bitmap)
{
    const TRect screen = bitmap.BoundsRect();
    if (Position() == tpDesigned)
        return DesignedBox(screen);
    return IsNullRect(m_measuredRect) ? FixedRect(screen)
                                      : BandBox(screen, GR32_Tools::FixedRectHeight(m_measuredRect));
}

void TSimpleTextSlideShowObject::FillInitializationList(TCustomSlideShowPlayer& player, int level)
{
    Inherited::FillInitializationList(player, level);
    if (WantsSteps(level, TextLevel))
        InitializationList()->Add(
            {TextLevel, player.Benchmark().GetDuration(TextBenchmark, {}, TextEstimate), TextLevel});
}

bool TSimpleTextSlideShowObject::Initialize(TCustomSlideShowPlayer& player, int id)
{
    const bool inherited = Inherited::Initialize(player, id);
    if (id != TextLevel)
        return inherited;
    return player.Benchmark().Measure(TextBenchmark, {}, [&] { return InitText(Frame(player)); });
}

int TSimpleTextSlideShowObject::Play(TCustomSlideShowPlayer& player, bool last)
{
    SetStatus(psRunning);
    ClearAffectedRect();
    PlayText(player, GetDrawRect(Frame(player)), last);
    return NeedsEveryPass;
}

void TSimpleTextSlideShowObject::PlayText(TCustomSlideShowPlayer& player, const TFixedRect& box, bool last)
{
    const bool shown = m_vectorText.MasterAlpha > 0;
    const TRect touched = shown ? RoundOutwards(m_vectorText.DrawRect(box, nullptr, true)) : TRect{};
    if (!last)
        SaveBackground(touched, player);
    if (shown)
        m_vectorText.DrawRect(box, &Frame(player), false);
    AddAffectedRect(touched);
}

void TSimpleTextSlideShowObject::DeInit()
{
    Inherited::DeInit();
    m_vectorText.FreeData();
    m_vectorText.MasterAlpha = 255;
    ClearPreviewInitialized();
}

bool TSimpleTextSlideShowObject::InitializePreview(TBitmap32& bitmap)
{
    const bool ready = InitText(bitmap);
    CreatePreviewEditorHelper().PreviewInitialized = ready;
    return ready;
}

bool TSimpleTextSlideShowObject::Draw(TBitmap32& bitmap, bool)
{
    m_vectorText.DrawRect(GetDrawRect(bitmap), &bitmap, false);
    return true;
}

std::unique_ptr<TPreviewEditorHelper> TSimpleTextSlideShowObject::NewPreviewEditorHelper()
{
    return std::make_unique<TMoveRectPreviewEditorHelper>();
}

TMoveRectPreviewEditorHelper& TSimpleTextSlideShowObject::Editor()
{
    return dynamic_cast<TMoveRectPreviewEditorHelper&>(CreatePreviewEditorHelper());
}

auto TSimpleTextSlideShowObject::Edit(const TPreviewEditorInfo& info, TMouseHandler handler) -> TEditResult
{
    TMoveRectPreviewEditorHelper& editor = Editor();
    if (editor.Rect.IsEmpty())
        editor.Rect = RoundOutwards(DesignedBox(info.FrameBitmap->BoundsRect()));

    const TEditResult result{(editor.*handler)(info), editor.UnderMouse(info)};
    if (result.Changed) {
        editor.StoreRect(m_textPlacement, info);
        m_vectorText.ForceMeasure();
        ObjectNeedRedraw();
    }
    return result;
}

bool TSimpleTextSlideShowObject::MouseDown(const TPreviewEditorInfo& info)
{
    return Position() == tpDesigned && Edit(info, &TMoveRectPreviewEditorHelper::MouseDown).UnderMouse;
}

bool TSimpleTextSlideShowObject::MouseMove(const TPreviewEditorInfo& info)
{
    return Position() == tpDesigned && Edit(info, &TMoveRectPreviewEditorHelper::MouseMove).UnderMouse;
}

bool TSimpleTextSlideShowObject::MouseUp(const TPreviewEditorInfo& info)
{
    if (Position() == tpDesigned)
        return Edit(info, &TMoveRectPreviewEditorHelper::MouseUp).UnderMouse;
    // A press on the motion path reaches the helper at every position.
    Editor().MouseUp(info);
    return false;
}

TCursor TSimpleTextSlideShowObject::GetMouseCursor(const TPreviewEditorInfo& info)
{
    return Position() == tpDesigned && !Editor().Rect.IsEmpty() ? Editor().GetMouseCursor(info) : Qt::ArrowCursor;
}

TRect TSimpleTextSlideShowObject::GetBoundsRect(const TPreviewEditorInfo& info)
{
    return RoundOutwards(GetDrawRect(*info.FrameBitmap));
}

void TSimpleTextSlideShowObject::AfterDrawObject(const TPreviewEditorInfo& info)
{
    const int handleSize = Editor().HandleSize;
    if (Position() == tpDesigned)
        DrawSelection(info, GetBoundsRect(info), handleSize);
}

void TSimpleTextSlideShowObject::DoAssign(const TSlideShowObject& source)
{
    Inherited::DoAssign(source);
    if (const auto* other = dynamic_cast<const TSimpleTextSlideShowObject*>(&source)) {
        AssignText(*other);
        ContentReplaced();
    }
}

bool TSimpleTextSlideShowObject::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Inherited::SaveToQBFStream(stream) && Succeeds([&] { WriteText(stream); });
}

bool TSimpleTextSlideShowObject::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    return Inherited::LoadFromQBFStream(stream) && Succeeds([&] {
               ReadText(stream);
               ContentReplaced();
           });
}

}  // namespace Lumora
