/*
 * Looks up texts in lines of the form key=value. LoadDictionary or SetDictionary keeps a whole set
 * of sections, LoadTranslation picks the current lines from a file or, without one, from the
 * section named like that file, and Translate searches just those lines. It must therefore come
 * after LoadTranslation.
 */
#include "Chore/Core/SimpleTranslation.h"

#include "Chore/Core/LanguageInterface.h"
#include "Platform/Runtime/FileStream.h"
#include "Platform/Runtime/Files.h"
#include "Platform/Runtime/Text.h"

#include <algorithm>

namespace Lumora {

namespace {

QString ChooseFile(const QString& fileName, bool viaLanguage, bool flag)
{
    if (viaLanguage)
        return LanguageInterface::LocalizedFilename(fileName, flag, lfkText);
    return FileExists(fileName) ? fileName : QString();
}

QStringList ReadLines(const QString& fileName)
{
    return SplitLines(FromUtf8OrWindows1252(ReadFileBytes(fileName)));
}

}  // namespace

bool TSimpleTranslation::LoadTranslation(const QString& fileName, bool viaLanguage, bool stripVersion, bool useFile)
{
    // Cleared first, so that a failed load leaves no texts of the previous one.
    m_current.clear();
    return Succeeds([&] {
        const QString file = useFile ? ChooseFile(fileName, viaLanguage, false) : QString();
        if (file.isEmpty()) {
            m_current = Section(ExtractFileName(fileName), stripVersion);
            return !m_current.isEmpty();
        }
        m_current = ReadLines(file);
        // Whole lines are compared, so Ok=A moves before Ok=B and is the one DoTranslate finds.
        std::ranges::stable_sort(
            m_current, [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        return true;
    });
}

QStringList TSimpleTranslation::Section(const QString& name, bool stripVersion) const
{
    const QString heading = u'[' + name + u']';
    auto line = std::ranges::find_if(m_dictionary, [&](const QString& text) { return SameText(text, heading); });
    QStringList lines;
    // The first test guards against stepping on from the end when the heading is missing. The
    // increment then passes the heading itself.
    while (line != m_dictionary.end() && ++line != m_dictionary.end() && !line->startsWith(u'[')) {
        if (!line->isEmpty())
            lines << (stripVersion ? DeleteVersion(*line) : *line);
    }
    return lines;
}

// m_current stays as it is; the new sections take effect with the next LoadTranslation.
bool TSimpleTranslation::LoadDictionary(const QString& fileName, bool viaLanguage, bool flag)
{
    m_dictionary.clear();
    return Succeeds([&] { m_dictionary = ReadLines(ChooseFile(fileName, viaLanguage, flag)); });
}

void TSimpleTranslation::SetDictionary(QStringList lines)
{
    m_current.clear();
    m_dictionary = std::move(lines);
}

QString TSimpleTranslation::Translate(const QString& text, const QString& defaultText) const
{
    return DoTranslate(m_current, text, defaultText);
}

QString TSimpleTranslation::DoTranslate(const QStringList& lines, const QString& text, const QString& defaultText)
{
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        // An entry without a value, such as Open=, ends the search with the default; Open=a=b
        // gives a=b.
        if (equals >= 0 && SameText(QStringView(line).first(equals), text))
            return equals + 1 < line.size() ? line.sliced(equals + 1) : defaultText;
    }
    return defaultText;
}

TTranslationEntry TSimpleTranslation::ParseEntry(const QString& line)
{
    if (!line.contains(u'='))
        return {.Name = line};
    // Splitting at the equals sign first keeps commas in the value: Open,3=Yes, now has the name
    // Open, the version 3 and the value Yes, now.
    const QString key = line.section(u'=', 0, 0);
    return {.Name = key.section(u',', 0, 0), .Value = line.section(u'=', 1), .Version = key.section(u',', 1)};
}

QString TSimpleTranslation::DeleteVersion(const QString& line)
{
    const TTranslationEntry entry = ParseEntry(line);
    return line.contains(u'=') ? entry.Name + u'=' + entry.Value : line;
}

}  // namespace Lumora
