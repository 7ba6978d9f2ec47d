/*
 * Takes the filter text of a file dialog apart and builds a sorted filter, a list of extensions or
 * Qt's name filters from it. Split makes pairs of description and mask for all three functions.
 * CreateSortedFileFilter alone passes them through Tidied, which sorts, drops and merges, before
 * it joins them again.
 */
#include "Media/FileFilterTools.h"

#include "Platform/Runtime/Files.h"

#include <QCollator>

#include <algorithm>
#include <vector>

namespace Lumora::FileFilterTools {

namespace {

struct TEntry {
    QString Description;
    QString Mask;

    // The closing bar lets entries be strung together without a separator.
    QString Text() const { return Description + u'|' + Mask + u'|'; }
    /// What precedes the last bracket; empty when there is none.
    QString Name() const { return Description.left(std::max<qsizetype>(Description.lastIndexOf(u'('), 0)); }
};

using TEntries = std::vector<TEntry>;

TEntries Split(const QString& filter)
{
    QStringList fields = filter.split(u'|');
    // A closing "|" leaves an empty field behind it, which would otherwise become an entry. An
    // empty filter is one empty field too, and so gives no entries.
    if (fields.last().isEmpty())
        fields.removeLast();
    TEntries entries;
    // If the last description has no mask, value gives an empty one instead of reading past the
    // end.
    for (qsizetype i = 0; i < fields.size(); i += 2)
        entries.push_back({fields[i], fields.value(i + 1)});
    return entries;
}

TEntries Tidied(TEntries entries)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Sorting comes first because merging looks only at the previous entry, so those of the same
    // name must be neighbours.
    std::ranges::stable_sort(entries, collator, &TEntry::Text);

    TEntries tidy;
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        // Of several entries with the same mask, the last in sorted order stays.
        if (std::any_of(entry + 1, entries.end(),
                        [&](const TEntry& later) { return SameText(later.Mask, entry->Mask); }))
            continue;
        if (tidy.empty() || tidy.back().Name() != entry->Name()) {
            tidy.push_back(*entry);
        } else {
            // "Bilder (*.jpg)" and "Bilder (*.png)" become "Bilder (*.jpg;*.png)" with the mask
            // "*.jpg;*.png". The name in front of the bracket is unchanged, so a third such entry
            // joins them as well.
            const QString masks = tidy.back().Mask + u';' + entry->Mask;
            tidy.back() = {entry->Name() + u'(' + masks + u')', masks};
        }
    }
    return tidy;
}

}  // namespace

QString CreateSortedFileFilter(const QString& filter, const QString& allFormats, const QString& allFiles)
{
    QString result;
    QStringList masks;
    for (const TEntry& entry : Tidied(Split(filter))) {
        result += entry.Text();
        masks.append(entry.Mask);
    }
    if (!allFormats.isEmpty())
        result.prepend(TEntry{allFormats, masks.join(u';')}.Text());
    if (!allFiles.isEmpty())
        result += allFiles + " (*.*)|*.*";
    return result.remove(CRLF);
}

QStringList GetFileFormatExts(const QString& filter)
{
    QStringList extensions;
    for (const TEntry& entry : Split(filter)) {
        for (const QString& mask : entry.Mask.split(u';'))
            extensions.append(ExtractFileExt(mask).mid(1).toUpper());
    }
    // Masks without an extension have left empty texts, which are no formats.
    extensions.removeAll(QString());
    extensions.sort();
    extensions.removeDuplicates();
    return extensions;
}

QStringList ToNameFilters(const QString& filter)
{
    QStringList nameFilters;
    for (const TEntry& entry : Split(filter)) {
        // Not every desktop's dialog ignores case, and there "*.*" would ask for a dot.
        QStringList patterns;
        for (const QString& mask : entry.Mask.split(u';', Qt::SkipEmptyParts))
            patterns += mask == "*.*" ? QStringList{"*"} : QStringList{mask.toLower(), mask.toUpper()};
        // A mask without letters, such as "*.001", is the same in both cases and would appear
        // twice.
        patterns.removeDuplicates();
        // The old bracket is cut off since a new one with the patterns follows: "Bilder (*.jpg)"
        // becomes "Bilder (*.jpg *.JPG)".
        const QString name = entry.Description.contains(u'(') ? entry.Name() : entry.Description;
        nameFilters.append(Format("%s (%s)", name.trimmed(), patterns.join(u' ')));
    }
    return nameFilters;
}

}  // namespace Lumora::FileFilterTools
