/*
 * Holds the settings of a search and decides whether an object matches them. MatchesObject splits
 * LastSearchText into words, collects the object's texts through TextsOf and compares them with
 * MatchesText. RememberSearchText sets the text and keeps the history, and the stream methods save
 * and restore the settings. StartUp obtains the shared instance from ProgramProperties, which has
 * to exist by then, and ShutDown only clears the pointer.
 */
#include "GUI/Views/SearchPropertiesUnit.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Core/SlideShowInterfaces.h"
#include "Chore/Document/ObjectInterfaces.h"
#include "Platform/Runtime/Files.h"

namespace Lumora {

namespace {

/// Character by character, so that "ß" does not become "SS".
QString UpperCase(QString text)
{
    for (QChar& character : text)
        character = character.toUpper();
    return text;
}

}  // namespace

void TSearchProperties::RememberSearchText(const QString& text)
{
    LastSearchText = text;
    QStringList history = SplitLines(SearchHistory);
    // Taking out an earlier entry first makes a repeated text move to the top instead of appearing
    // twice: sea, sun, sky becomes sky, sea, sun after another search for sky. The cut to
    // MaxHistoryCount then drops the oldest.
    history.removeOne(text);
    history.prepend(text);
    SearchHistory = JoinLines(history.mid(0, MaxHistoryCount));
}

QStringList TSearchProperties::TextsOf(const TSlideShowObject& object) const
{
    QStringList texts;
    // An object may have several of these interfaces; each adds its text only if the object has it
    // and its item is in SearchWhat.
    if (const auto* keywords = dynamic_cast<const IKeywords*>(&object); keywords && SearchWhat.Contains(swKeywords))
        texts << keywords->GetKeywords();
    if (const auto* text = dynamic_cast<const IText*>(&object); text && SearchWhat.Contains(swText))
        texts << text->GetText();
    if (const auto* file = dynamic_cast<const IFilename*>(&object);
        file && SearchWhat.ContainsAny({swFilenames, swDirnames})) {
        // A picture whose file is missing has only its raw name.
        const QString found = file->GetFilename();
        const QString name = found.isEmpty() ? file->GetRawFilename() : found;
        if (SearchWhat.Contains(swFilenames))
            texts << ExtractFileName(name);
        if (SearchWhat.Contains(swDirnames))
            texts << ExtractFilePath(name);
    }
    if (const auto* more = dynamic_cast<const ISearchableText*>(&object); more && SearchWhat.Contains(swAdditional))
        texts << more->GetSearchableText();
    return texts;
}

bool TSearchProperties::MatchesText(const QString& text, const QString& word) const
{
    return SearchOptions.Contains(soCaseSensitive) ? text.contains(word) : UpperCase(text).contains(UpperCase(word));
}

bool TSearchProperties::MatchesObject(const TSlideShowObject& object) const
{
    const QStringList words = SearchOptions.Contains(soSingleExpression)
                                  ? QStringList{LastSearchText}
                                  : LastSearchText.split(u' ', Qt::SkipEmptyParts);
    // Covers both ways to get here without a word: a list left empty by blanks alone, for which
    // value(0) gives an empty string, and an empty single expression. An empty word would
    // otherwise occur in every text.
    if (words.value(0).isEmpty())
        return false;
    const QStringList texts = TextsOf(object);
    const auto found = [&](const QString& word) {
        return std::ranges::any_of(texts, [&](const QString& text) { return MatchesText(text, word); });
    };
    // Each word may be found in a different text, so with soAllwords "sea boat" matches an object
    // with sea in its keywords and boat in its file name.
    return SearchOptions.Contains(soAllwords) ? std::ranges::all_of(words, found) : std::ranges::any_of(words, found);
}

bool TSearchProperties::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    const auto write = [&] {
        // LoadFromQBFStream reads in this same order, so a change here needs the same change
        // there.
        stream.WriteByte(SearchWhat.Bits());
        stream.WriteByte(SearchOptions.Bits());
        stream.WriteEnum(SearchWhere);
        for (const QString& text : {Directory, SlideShowFiles, LastSearchText, SearchHistory})
            stream.WriteString(text);
    };
    return Inherited::SaveToQBFStream(stream) && Succeeds([&] { stream.WriteSubChunk(write); });
}

bool TSearchProperties::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    const auto read = [&] {
        SearchWhat = TSearchWhat::FromBits(stream.ReadByte());
        SearchOptions = TSearchOptions::FromBits(stream.ReadByte());
        SearchWhere = stream.ReadEnum(swSlideShowFiles, swCurrentSlideShow);
        for (QString* text : {&Directory, &SlideShowFiles, &LastSearchText, &SearchHistory})
            *text = stream.ReadString();
    };
    return Inherited::LoadFromQBFStream(stream) && Succeeds([&] { stream.ReadSubChunk(read); });
}

}  // namespace Lumora

namespace Lumora::SearchPropertiesUnit {

constinit TSearchProperties* SearchProperties = nullptr;

void StartUp()
{
    const TClass* type = TSearchProperties::Class();
    SearchProperties =
        static_cast<TSearchProperties*>(SlideShowGlobals::ProgramProperties->AddProperties(type, type, {}));
}

void ShutDown()
{
    SearchProperties = nullptr;
}

}  // namespace Lumora::SearchPropertiesUnit
