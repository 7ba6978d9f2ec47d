/*
 * Supplies the values of text variables through small provider classes, each of which turns an
 * object into a string. A provider's expression hands the object to a helper, which casts it to
 * the interface it needs and gives an empty string when the cast fails; the date and time
 * providers ignore the object. StartUp registers the classes that Providers lists and ShutDown
 * unregisters the same list, so SlideShowPlugins must exist at both calls. The only changing state
 * is the text provider's flag, kept per thread, which stops a text from expanding itself.
 */
#include "Chore/Document/ObjectVariables.h"

#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Core/SlideShowInterfaces.h"
#include "Chore/Document/ObjectInterfaces.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SlideShowInfoProperties.h"
#include "Chore/Document/Variables.h"
#include "Media/Exif.h"
#include "Platform/Codecs/MetadataNames.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Files.h"

#include <QScopedValueRollback>

namespace Lumora {

using SlideShowGlobals::SlideShowPlugins;

namespace {

using TInfo = TSlideShowInfoProperties;

/// The length of "EXIF" and of "IPTC".
constexpr int PrefixLength = 4;

QString Keywords(TObject* object)
{
    // A null object is fine here and in the helpers below, as dynamic_cast turns null into null.
    const auto* keywords = dynamic_cast<IKeywords*>(object);
    return keywords ? keywords->GetKeywords() : QString();
}

// The filename and path providers both start from this one string and each cut out their part.
QString RawFilename(TObject* object)
{
    const auto* file = dynamic_cast<IFilename*>(object);
    return file ? file->GetRawFilename() : QString();
}

QString Position(TObject* info)
{
    const auto* object = dynamic_cast<TSlideShowObject*>(info);
    return object ? object->PathString() : QString();
}

// Null both for something that is no slide show object and for an object without a document, so
// callers test the result.
const TSlideShow* ShowOf(TObject* info)
{
    const auto* object = dynamic_cast<TSlideShowObject*>(info);
    return object ? object->FindOwnerSlideShow() : nullptr;
}

QString ShowInfo(TObject* object, QString TInfo::*field)
{
    const TSlideShow* show = ShowOf(object);
    return show ? show->InfoProperties.*field : QString();
}

QString ShowTitle(TObject* object)
{
    const TSlideShow* show = ShowOf(object);
    if (!show)
        return {};
    // A document without a title goes by its file name, so the variable seldom comes out blank.
    return show->InfoProperties.Title.isEmpty() ? ExtractFileName(show->FileName()) : show->InfoProperties.Title;
}

/// Empty when the object has no metadata, or when they cannot be read.
QString Metadata(TObject* object, const std::function<QString(const TExif&)>& value)
{
    // Declared outside the lambda and assigned only once value has returned, so an exception on
    // the way leaves it empty. That is why the outcome of Succeeds can be ignored.
    QString result;
    Succeeds([&] {
        auto* picture = dynamic_cast<IEXIF*>(object);
        if (const TExif* exif = picture ? picture->GetExif() : nullptr)
            result = value(*exif);
    });
    return result;
}

// The number is written without padding: March gives "3", not "03".
QString CapturePart(TObject* object, int (TExif::*part)() const)
{
    return Metadata(object, [part](const TExif& exif) { return QString::number((exif.*part)()); });
}

QString CaptureTime(const TExif& exif)
{
    // QTime does not throw on parts out of range, such as hour 24, but becomes an invalid time,
    // which TimeToStr then receives.
    return TimeToStr(QTime(exif.GetHour(), exif.GetMinute(), exif.GetSecond()));
}

// Expects the full variable name with its four-letter prefix and looks up the rest: "EXIFModel"
// asks for "Model". It therefore suits only providers whose names come from Prefixed.
QString Field(TObject* object, const QString& name, QString (TImageData::*lookup)(QStringView) const)
{
    return Metadata(object, [&](const TExif& exif) {
        // Holding the shared pointer keeps the parsed data alive during the lookup.
        const std::shared_ptr<const TImageData> data = exif.ParsedExif();
        // The string made by mid lives until the end of this statement, so the view given to the
        // lookup is valid for the call but must not be kept.
        return (*data.*lookup)(name.mid(PrefixLength));
    });
}

// The counterpart of the cut in Field: a prefix of any length other than PrefixLength would make
// the lookups miss. The list is taken by value, so the caller's names stay unchanged.
QStringList Prefixed(const char* prefix, QStringList names)
{
    for (QString& name : names)
        name.prepend(prefix);
    return names;
}

/// The object's own text, with its variables filled in.
class TSlideShowObjectTextVariablePlugin : public TSlideShowObjectVariablePlugin {
    LUMORA_CLASS(TSlideShowObjectTextVariablePlugin, TSlideShowObjectVariablePlugin)
public:
    QString VariableNames() const override { return "text"; }

    /// Inside its own value the variable stays as written.
    std::optional<QString> GetValue(TObject* info, const QString& name) const override
    {
        // Without this check a text that contains its own variable would be expanded again inside
        // its expansion, without end. The flag does not record the object, so the text variable of
        // any other object is held back as well meanwhile.
        return Resolving ? std::nullopt : Inherited::GetValue(info, name);
    }

    QString ResolveVariable(TObject* info, const QString&) const override
    {
        // The rollback also runs when an exception leaves the function; otherwise the variable
        // would stay unresolved for the rest of the thread.
        const QScopedValueRollback resolving(Resolving, true);
        const auto* text = dynamic_cast<IText*>(info);
        // The same object is passed on, so a variable inside the text refers to the object that
        // owns the text.
        return text ? Variables::ReplaceVariables(SlideShowPlugins.get(), info, text->GetText()) : QString();
    }

private:
    // Kept per thread, so an expansion on one thread does not hold back the variable on another.
    static inline thread_local bool Resolving = false;
};

/// Declares a provider from an expression of info and name that gives its value, and from its names.
#define OBJECT_VARIABLE(Type, Value, ...)                                                                              \
    class Type : public TSlideShowObjectVariablePlugin {                                                               \
        LUMORA_CLASS(Type, TSlideShowObjectVariablePlugin)                                                             \
    public:                                                                                                            \
        QString VariableNames() const override { return QStringList{__VA_ARGS__}.join(CRLF); }                         \
        QString ResolveVariable([[maybe_unused]] TObject* info, [[maybe_unused]] const QString& name) const override   \
        {                                                                                                              \
            return Value;                                                                                              \
        }                                                                                                              \
    }

// The names in a declaration are synonyms: "keywords" and "stichworte" run the same expression.
// Only the IPTC and EXIF providers at the end look at which name was asked for.
OBJECT_VARIABLE(TSlideShowObjectKeywordsVariablePlugin, Keywords(info), "keywords", "stichworte");
OBJECT_VARIABLE(TSlideShowObjectSlideShowTitleVariablePlugin, ShowTitle(info), "slideshowtitle", "lumoratitel");
OBJECT_VARIABLE(TSlideShowObjectSlideShowDescriptionVariablePlugin, ShowInfo(info, &TInfo::Description), "description",
                "beschreibung");
OBJECT_VARIABLE(TSlideShowObjectSlideShowAuthorVariablePlugin, ShowInfo(info, &TInfo::Author), "author", "autor");
OBJECT_VARIABLE(TSlideShowObjectSlideShowCopyrightVariablePlugin, ShowInfo(info, &TInfo::Copyright), "copyright");
OBJECT_VARIABLE(TSlideShowObjectPositionVariablePlugin, Position(info), "position");
OBJECT_VARIABLE(TSlideShowObjectCaptureYearVariablePlugin, CapturePart(info, &TExif::GetYear), "captureyear",
                "aufnahmejahr");
OBJECT_VARIABLE(TSlideShowObjectCaptureMonthVariablePlugin, CapturePart(info, &TExif::GetMonth), "capturemonth",
                "aufnahmemonat");
OBJECT_VARIABLE(TSlideShowObjectCaptureDayVariablePlugin, CapturePart(info, &TExif::GetDay), "captureday",
                "aufnahmetag");
OBJECT_VARIABLE(TSlideShowObjectCaptureHourVariablePlugin, CapturePart(info, &TExif::GetHour), "capturehour",
                "aufnahmestunde");
OBJECT_VARIABLE(TSlideShowObjectCaptureMinuteVariablePlugin, CapturePart(info, &TExif::GetMinute), "captureminute",
                "aufnahmeminute");
OBJECT_VARIABLE(TSlideShowObjectCaptureSecondVariablePlugin, CapturePart(info, &TExif::GetSecond), "capturesecond",
                "aufnahmesekunde");
// A member function pointer fits here because std::function calls it on the TExif it is given.
OBJECT_VARIABLE(TSlideShowObjectCaptureDateVariablePlugin, Metadata(info, &TExif::GetDateString), "capturedate",
                "aufnahmedatum");
OBJECT_VARIABLE(TSlideShowObjectCaptureTimeVariablePlugin, Metadata(info, CaptureTime), "aufnahmeuhrzeit",
                "capturetime");
// The clock is read at each resolution, so the same text can give different results from one call
// to the next.
OBJECT_VARIABLE(TSlideShowObjectDateVariablePlugin, DateToStr(QDate::currentDate()), "date", "datum");
OBJECT_VARIABLE(TSlideShowObjectTimeVariablePlugin, TimeToStr(QTime::currentTime()), "time", "uhrzeit");
OBJECT_VARIABLE(TSlideShowObjectFilenameVariablePlugin, ExtractFileName(RawFilename(info)), "filename", "dateiname");
OBJECT_VARIABLE(TSlideShowObjectPathVariablePlugin, ExtractFilePath(RawFilename(info)), "path", "pfad");
OBJECT_VARIABLE(TSlideShowObjectPicCommentVariablePlugin, Metadata(info, &TExif::GetComment), "kommentar", "comment");
OBJECT_VARIABLE(TSlideShowObjectExifCommentVariablePlugin, Metadata(info, &TExif::GetExifComment), "exifkommentar",
                "exifcomment");
// One provider covers a whole table of fields, with the name selecting the entry. Prefixed already
// returns a list, which becomes the macro's list itself, so every field is joined as a name of its
// own.
OBJECT_VARIABLE(TSlideShowObjectIPTCVariablePlugin, Field(info, name, &TImageData::LookupIPTC),
                Prefixed("IPTC", IPTCFieldNames()));
OBJECT_VARIABLE(TSlideShowObjectEXIFVariablePlugin, Field(info, name, &TImageData::LookupTag),
                Prefixed("EXIF", ExifTagNames()));

#undef OBJECT_VARIABLE

// A provider declared above has no effect until its class is listed here. Registration and removal
// share the list so that they cannot drift apart.
TClassList Providers()
{
    return {TSlideShowObjectTextVariablePlugin::Class(),
            TSlideShowObjectKeywordsVariablePlugin::Class(),
            TSlideShowObjectSlideShowTitleVariablePlugin::Class(),
            TSlideShowObjectSlideShowDescriptionVariablePlugin::Class(),
            TSlideShowObjectSlideShowAuthorVariablePlugin::Class(),
            TSlideShowObjectSlideShowCopyrightVariablePlugin::Class(),
            TSlideShowObjectPositionVariablePlugin::Class(),
            TSlideShowObjectCaptureYearVariablePlugin::Class(),
            TSlideShowObjectCaptureMonthVariablePlugin::Class(),
            TSlideShowObjectCaptureDayVariablePlugin::Class(),
            TSlideShowObjectCaptureHourVariablePlugin::Class(),
            TSlideShowObjectCaptureMinuteVariablePlugin::Class(),
            TSlideShowObjectCaptureSecondVariablePlugin::Class(),
            TSlideShowObjectCaptureDateVariablePlugin::Class(),
            TSlideShowObjectCaptureTimeVariablePlugin::Class(),
            TSlideShowObjectDateVariablePlugin::Class(),
            TSlideShowObjectTimeVariablePlugin::Class(),
            TSlideShowObjectFilenameVariablePlugin::Class(),
            TSlideShowObjectPathVariablePlugin::Class(),
            TSlideShowObjectPicCommentVariablePlugin::Class(),
            TSlideShowObjectExifCommentVariablePlugin::Class(),
            TSlideShowObjectIPTCVariablePlugin::Class(),
            TSlideShowObjectEXIFVariablePlugin::Class()};
}

}  // namespace

void ObjectVariables::StartUp()
{
    SlideShowPlugins->RegisterPluginsAndClasses(Providers());
}

void ObjectVariables::ShutDown()
{
    SlideShowPlugins->UnregisterPlugins(Providers());
}

}  // namespace Lumora
