// What the object tree shows in its columns.
#include "Chore/Core/SlideShowInterfaces.h"
#include "Chore/Document/ObjectInterfaces.h"
#include "GUI/Views/SlideShowTree.h"
#include "GUI/Views/SlideShowTreeImages.h"
#include "MiscUnits/FormatTools.h"
#include "Platform/Runtime/DateTime.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>

namespace Lumora {

namespace {

// The table below fills these fields by position, and CreateSlideShowColumns unpacks them by
// position too, so a change of their order must be made in all three places.
struct TColumnDesign {
    TResourceString Caption;
    /// 0 for as narrow as the caption allows.
    int Width = 0;
    // Only a lower bound: CreateSlideShowColumns takes the larger of this and the measured
    // caption, so 0 leaves the decision to the caption.
    int MinWidth = 0;
};

// The entries must stand in the order of TSlideShowTreeColumn, because the methods here compare a
// column's index with those constants. A new column needs its entry at the same place in both.
constexpr TColumnDesign ColumnDesigns[] = {
    {TResourceString("Objekt"), 240, 100}, {TResourceString("Dauer"), 60}, {TResourceString("Dateigröße"), 80},
    {TResourceString("Dateidatum"), 85},   {TResourceString("Sound")},     {TResourceString("Text")},
    {TResourceString("Stichworte")},       {TResourceString("EXIF")},      {TResourceString("Dateiname"), 160},
    {TResourceString("Lumora"), 120}};
constexpr int CaptionMargins = 12;

// The carriage return becomes the space and the line feed is dropped, so "A\r\nB" gives "A B" with
// a single space. The text is taken by value, and the caller's string stays as it is.
QString OneLine(QString text)
{
    return text.replace(u'\r', u' ').remove(u'\n');
}

// Serves the name, size and date columns; an object without IFilename leaves them empty. A name
// that cannot be resolved is shown raw behind a question mark, while size and date stay empty
// unless the resolved name is an existing file.
QString FileText(const TSlideShowObject& object, int column)
{
    const auto* file = dynamic_cast<const IFilename*>(&object);
    if (!file)
        return {};
    const QString resolved = object.RelFilename(file->GetFilename());
    if (column == stcFileName)
        return resolved.isEmpty() ? "? " + file->GetRawFilename() : resolved;
    const QFileInfo info(resolved);
    if (!info.isFile())
        return {};
    return column == stcFileSize ? Tools::CompZahlPunkt(info.size()) : DateToStr(info.lastModified().date());
}

// False when the object does not implement the interface. Going through std::invoke lets the test
// be a member function, as for ISound, or a lambda, as for IText.
template <typename Interface, typename Test>
bool Has(TSlideShowObject& object, Test test)
{
    auto* answer = dynamic_cast<Interface*>(&object);
    return answer && std::invoke(test, *answer);
}

bool HasCheckMark(TSlideShowObject& object, int column)
{
    switch (column) {
    case stcSound: return Has<ISound>(object, &ISound::HasSound);
    case stcText: return Has<IText>(object, [](IText& text) { return !text.GetText().isEmpty(); });
    case stcKeywords: return Has<IKeywords>(object, [](IKeywords& tags) { return !tags.GetKeywords().isEmpty(); });
    case stcExif: return Has<IEXIF>(object, &IEXIF::HasExif);
    default: return false;
    }
}

}  // namespace

QString SlideShowTree::GetSlideShowTreeColumnNames()
{
    QStringList names;
    for (const TColumnDesign& design : ColumnDesigns)
        names << design.Caption.Text();
    return names.join(CRLF);
}

void TSlideShowTree::CreateSlideShowColumns()
{
    // Widths are measured with the header's own font, so captions in another language or a larger
    // font still fit.
    std::vector<TVirtualTreeColumn> columns;
    for (const auto& [caption, width, minWidth] : ColumnDesigns) {
        const int captionWidth = header()->fontMetrics().horizontalAdvance(caption.Text()) + CaptionMargins;
        columns.push_back({caption.Text(), width, std::max(minWidth, captionWidth)});
    }
    SetColumns(std::move(columns));
    AutoSizeIndex = stcObject;
    // Qt would otherwise widen the last column to fill the header.
    header()->setStretchLastSection(false);
    header()->show();
}

QString TSlideShowTree::GetSlideShowObjectCaption(TVirtualNode* node)
{
    const TSlideShowObject* object = GetSlideShowObject(node);
    // Index() counts from zero, so the first sibling reads "1. ". A node without an object still
    // gets its number, and a null node gives an empty text.
    const QString number = node && Numerize ? Format("%d. ", node->Index() + 1) : QString();
    return object ? number + OneLine(object->ObjectCaption()) : number;
}

QString TSlideShowTree::DoGetText(TVirtualNode& node, int column)
{
    QString text = Inherited::DoGetText(node, column);
    const TSlideShowObject* object = GetSlideShowObject(&node);
    // Text from the base class takes precedence over the document's.
    if (!text.isEmpty() || !object)
        return text;
    switch (column) {
    case stcObject: return GetSlideShowObjectCaption(&node);
    // The duration is in milliseconds, and dividing by 1000.0 keeps the fraction: 2500 gives "2.5
    // s".
    case stcDuration: return Format("%.1f s", object->GetDuration() / 1000.0);
    case stcFileSize:
    case stcFileDate:
    case stcFileName: return FileText(*object, column);
    case stcSlideShow: return object->FindOwnerSlideShow() ? object->FindOwnerSlideShow()->FileName() : QString();
    // The sound, text, keyword and EXIF columns end here without text, because DoGetImageIndex
    // gives them a check mark instead.
    default: return {};
    }
}

TVirtualTreeImage TSlideShowTree::DoGetImageIndex(TVirtualNode& node, int column)
{
    TVirtualTreeImage image = Inherited::DoGetImageIndex(node, column);
    if (TSlideShowObject* object = GetSlideShowObject(&node)) {
        if (column == stcObject)
            image.Index = object->ObjectSmallImageIndex();
        else if (HasCheckMark(*object, column))
            image.Index = SlideShowTree::CheckMarkImageIndex;
        image.Ghosted = ShowsAsDisabled(node);
    }
    return image;
}

std::optional<QColor> TSlideShowTree::DoGetTextColor(TVirtualNode& node, int column)
{
    // A selected node falls through to the base class in the object column only; its other columns
    // stay grey.
    if (ShowsAsDisabled(node) && !(column == stcObject && node.Selected()))
        return ToQColor(clGrayText);
    return Inherited::DoGetTextColor(node, column);
}

QString TSlideShowTree::DoGetHint(TVirtualNode& node)
{
    const TSlideShowObject* object = GetSlideShowObject(&node);
    return object ? OneLine(object->ObjectDescription()) : QString();
}

}  // namespace Lumora
