/*
 * Paints slide show objects as cells with a picture and a caption, and offers the selected ones
 * for dragging. ObjectOf leads from a node to its object and initialises the node on the way;
 * painting, dragging and the test for children all rely on it. PaintNode layers the cell and
 * leaves the object to PaintObject, which gets the picture and its state from CellPicture and the
 * text from CellCaption. Loaded turns the public switches into the format sets that dragging and
 * dropping consult.
 */
#include "GUI/Views/SlideShowCatalog.h"

#include "Chore/Core/SlideShowInterfaces.h"
#include "Chore/Document/ObjectInterfaces.h"
#include "Chore/Document/SlideShowObjectList.h"
#include "GUI/TreeData/VirtualTreeDataImages.h"
#include "Media/ThumbnailInterface.h"
#include "MiscUnits/RectTools.h"
#include "Platform/Graphics/Lines.h"
#include "Platform/Runtime/Files.h"
#include "Platform/Runtime/Text.h"

namespace Lumora {

namespace {

constexpr TResourceString _sLoading{"lade..."};
constexpr TResourceString _sError{"Fehler"};

constexpr int CaptionGap = 2;
constexpr int SelectedPictureAlpha = 180;
constexpr int PictureFrameAlpha = 120;

// Loading and Failed belong to objects that should have a thumbnail but gave none; their cells
// show the glyph, if there is one, beneath a label.
enum class TPictureState { Thumbnail, Glyph, Loading, Failed };

struct TCellPicture {
    TPictureState State = TPictureState::Glyph;
    /// Empty for an object without a glyph.
    TBitmap32 Pixels;
};

TCellPicture CellPicture(TSlideShowObject& object, const TRect& area)
{
    TCellPicture picture;
    if (auto* source = dynamic_cast<IThumbnail*>(&object); source && source->HasThumbnail()) {
        if (const auto thumbnail = source->ThumbNail(area.Width(), area.Height()))
            return {TPictureState::Thumbnail, thumbnail->Masked(clNone)};
        picture.State = source->ThumbnailCreated() ? TPictureState::Failed : TPictureState::Loading;
    }
    if (const auto glyph = object.ObjectGlyph())
        picture.Pixels = glyph->Masked(clNone);
    return picture;
}

// The file name without its folder comes first, then the text with line breaks and runs of blanks
// reduced to single blanks. An object with neither gets an empty caption.
QString CellCaption(const TSlideShowObject& object)
{
    const auto* file = dynamic_cast<const IFilename*>(&object);
    const auto* text = dynamic_cast<const IText*>(&object);
    const QString name = file ? ExtractFileName(file->GetRawFilename()) : QString();
    return name.isEmpty() && text ? text->GetText().simplified() : name;
}

/// The largest rectangle of the source's shape in the middle of the area.
TRect Fitted(const TRect& source, const TRect& area)
{
    // Scaled in an area at the origin and then moved. A source of 400 x 200 in an area of 100 x
    // 100 at (10, 10) becomes 100 x 50 at (10, 35).
    const TRect size = RectTools::ProportionalScale(source, {0, 0, area.Width(), area.Height()}, false);
    return size.Moved(area.Left + (area.Width() - size.Width()) / 2, area.Top + (area.Height() - size.Height()) / 2);
}

void PaintLoadingLabel(TCanvas& canvas, const TRect& picture)
{
    const QRect label = ToQRect(picture);
    // Black first, then white one pixel up and to the left: the shadow keeps the word legible on
    // light and dark pictures.
    canvas.setPen(Qt::black);
    canvas.drawText(label.adjusted(4, 3, 0, 0), Qt::TextSingleLine, _sLoading);
    canvas.setPen(Qt::white);
    canvas.drawText(label.adjusted(3, 2, 0, 0), Qt::TextSingleLine, _sLoading);
}

void PaintFailureLabel(TCanvas& canvas, const TRect& picture)
{
    const QRect label = ToQRect(picture);
    canvas.setPen(ToQColor(clWindowText));
    canvas.drawLine(label.topLeft(), label.bottomRight());
    canvas.drawLine(label.bottomLeft(), label.topRight());

    // An outline keeps the word legible where the lines cross it.
    canvas.setPen(ToQColor(clWindow));
    for (const int dy : {-1, 0, 1}) {
        for (const int dx : {-1, 0, 1})
            canvas.drawText(label.translated(dx, dy), Qt::AlignCenter, _sError);
    }
    // Has to come last, because the outline's pass without an offset covers the same pixels.
    canvas.setPen(ToQColor(clWindowText));
    canvas.drawText(label, Qt::AlignCenter, _sError);
}

}  // namespace

// The switches are read here only, so changing one later has no effect until this runs again.
// Presets from the tool box can be dropped here but are not offered for dragging.
void TSlideShowCatalog::Loaded()
{
    Inherited::Loaded();
    m_dragFormats.Set(tfObjectList, RegisterSlideShowObjectDragDataFormatAdapter);
    m_dragFormats.Set(tfObjectRefList, RegisterSlideShowObjectRefDragDataFormatAdapter);
    m_dragFormats.Set(tfApplicationHandle, RegisterApplicationHandleDragDataFormatAdapter);
    m_dragFormats.Set(tfSlideShowPointer, RegisterSlideShowPointerDragDataFormatAdapter);
    m_dragFormats.Set(tfFiles, RegisterFilenameDragDataFormatAdapter);
    m_dropFormats.Set(tfObjectList, RegisterSlideShowObjectDropDataFormatAdapter);
    m_dropFormats.Set(tfObjectRefList, RegisterSlideShowObjectRefDropDataFormatAdapter);
    m_dropFormats.Set(tfApplicationHandle, RegisterApplicationHandleDropDataFormatAdapter);
    m_dropFormats.Set(tfSlideShowPointer, RegisterSlideShowPointerDropDataFormatAdapter);
    m_dropFormats.Set(tfFiles, RegisterFilenameDropDataFormatAdapter);
    m_dropFormats.Set(tfToolBoxPreset, RegisterToolBoxPresetDropDataFormatAdapter);
}

TSlideShowObject* TSlideShowCatalog::ObjectOf(TNode* node)
{
    auto* catalogNode = dynamic_cast<TSlideShowCatalogNode*>(node);
    if (!catalogNode)
        return nullptr;
    // The object is assigned during initialisation, so reading it earlier would give null for a
    // node that has not been needed yet.
    InitNode(node);
    return catalogNode->SlideShowObject;
}

TVirtualTreeDataNode* TSlideShowCatalog::FindNode(const TSlideShowObject* object)
{
    // A null object must not enter the loop, or it would match the first node without an object.
    // The walk does not initialise nodes, so an object is found only once its node has been
    // initialised.
    for (TNode* node = object ? GetFirstNode() : nullptr; node; node = GetNextNoInit(node)) {
        if (const auto* shown = dynamic_cast<TSlideShowCatalogNode*>(node); shown && shown->SlideShowObject == object)
            return node;
    }
    return nullptr;
}

int TSlideShowCatalog::CaptionHeight() const
{
    // The font height may be negative, hence abs: -11 gives 2 * 2 + 11 = 15.
    return 2 * CaptionGap + std::abs(Font.Height);
}

void TSlideShowCatalog::SetThumbnailSize(int width, int height)
{
    // Added up in 64 bits, so a huge size is clamped instead of overflowing. With a border of 5
    // and a caption height of 15, pictures of 100 x 80 need cells of 110 x 106, or 110 x 91
    // without captions.
    SetNodeWidth(Saturate(Int64(width) + 2 * Border));
    SetNodeHeight(Saturate(Int64(height) + 2 * Border + 1 + (ShowFilenames ? CaptionHeight() : 0)));
}

bool TSlideShowCatalog::TakesChildren(TNode* node)
{
    return Is<ICollection>(ObjectOf(node)) || Inherited::TakesChildren(node);
}

bool TSlideShowCatalog::AcceptsDropData(const QMimeData& data) const
{
    return SlideShowTransfer::HasContent(data, m_dropFormats);
}

void TSlideShowCatalog::FillDropSource()
{
    ClearDropSource();
    TSlideShowObjectRefList objects;
    for (TNode* node = GetFirstSelected(); node; node = GetNextSelected(node)) {
        if (TSlideShowObject* object = ObjectOf(node); object && !ParentSelected(node))
            objects.Add(object);
    }
    // From here on there is a first object, whose document stands for the whole selection.
    if (objects.Empty())
        return;

    SlideShowTransfer::PutObjects(DropSource(), objects, objects.First()->FindOwnerSlideShow(), m_dragFormats);
    if (m_dragFormats.Contains(tfFiles)) {
        TSlideShowObjectRefList withChildren;
        // The list so far has only the topmost selected objects; flattening it brings in the files
        // of their children too.
        withChildren.AddObjectsFlat(objects);
        SlideShowTransfer::PutFiles(DropSource(), withChildren);
    }
}

void TSlideShowCatalog::PaintNode(TBitmap32& bitmap, TNode* node, const TRect& nodeRect, const TRect& clipRect)
{
    Inherited::PaintNode(bitmap, node, nodeRect, clipRect);
    TSlideShowObject* object = ObjectOf(node);
    if (object)
        PaintObject(bitmap, *object, nodeRect, GetNodeSelected(node));
    // Painted after the picture, which would otherwise cover the buttons.
    PaintButtons(bitmap, node, nodeRect, clipRect);
    if (object && !object->Enabled()) {
        TCanvas canvas(bitmap);
        GetImages().Draw(canvas, nodeRect.Left, nodeRect.Top + GetImages().Height(),
                         VirtualTreeData::CatalogDisabledIndex);
    }
}

void TSlideShowCatalog::PaintObject(TBitmap32& bitmap, TSlideShowObject& object, const TRect& cell, bool selected)
{
    const QString caption = ShowFilenames ? CellCaption(object) : QString();
    TRect area = cell.Inflated(-Border, -Border);
    // Asked for before the caption's height is taken off, so in a given cell the requested size is
    // the same with a caption or without.
    TCellPicture picture = CellPicture(object, area);
    if (!caption.isEmpty())
        area.Bottom -= CaptionHeight();
    // The glyph's shape says nothing about the coming thumbnail, so these states take the
    // proportions of the cell's inner area.
    const bool standIn = picture.State == TPictureState::Loading || picture.State == TPictureState::Failed;
    const TRect place = Fitted(standIn ? TRect{0, 0, NodeWidth(), NodeHeight()}.Inflated(-Border, -Border)
                                       : picture.Pixels.BoundsRect(),
                               area);

    picture.Pixels.StretchFilter = ThumbnailStretchFilter;
    picture.Pixels.DrawMode = dmBlend;
    // 180 of 255 is about 71 %, which lets the cell's background show through a selected picture.
    picture.Pixels.MasterAlpha = selected ? SelectedPictureAlpha : 255;
    bitmap.Draw(place, picture.Pixels);

    {
        // The block ends the canvas before FrameRectTS draws on the bitmap directly.
        TCanvas canvas(bitmap);
        canvas.SetFont(Font);
        if (picture.State == TPictureState::Loading)
            PaintLoadingLabel(canvas, place);
        else if (picture.State == TPictureState::Failed)
            PaintFailureLabel(canvas, place);

        // Without the focus a selected cell is too pale for the highlighted text's colour.
        canvas.setPen(ToQColor(selected && hasFocus() ? clHighlightText : clBtnText));
        // Starts below the picture and not at a fixed height, so the caption of a flat picture
        // moves up with it.
        const QRect line = ToQRect({area.Left, place.Bottom + CaptionGap, area.Right - 1, cell.Bottom});
        canvas.drawText(line, Qt::AlignHCenter | Qt::TextSingleLine,
                        canvas.fontMetrics().elidedText(caption, Qt::ElideRight, line.width()));
    }
    FrameRectTS(bitmap, place.Inflated(1, 1), SetAlpha(selected ? clWhite32 : clBlack32, PictureFrameAlpha));
}

}  // namespace Lumora
