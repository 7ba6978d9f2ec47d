#pragma once

#include <QStringList>

namespace Lumora {

/// A line "Name=Value" or "Name,Version=Value", taken apart.
struct TTranslationEntry {
    QString Name;
    QString Value;
    QString Version;

    bool operator==(const TTranslationEntry&) const = default;
};

/// Translates by a list of Name=Value lines. The list of a file is a file of its own, or the section "[file name]" of
/// a dictionary. Loading never throws.
class TSimpleTranslation {
public:
    /// Replaces the current list by the file's, or without one by its section of the dictionary. With viaLanguage the
    /// host names the file. Versions are stripped from the dictionary's lines only.
    bool LoadTranslation(const QString& fileName, bool viaLanguage, bool stripVersion, bool useFile);
    /// With viaLanguage the host names the file, and is given the flag.
    bool LoadDictionary(const QString& fileName, bool viaLanguage, bool flag);
    /// Also drops the current list.
    void SetDictionary(QStringList lines);

    QString Translate(const QString& text, const QString& defaultText) const;
    /// The value of the first line of that name, ignoring case; the default when there is none or it is empty.
    static QString DoTranslate(const QStringList& lines, const QString& text, const QString& defaultText);

    static TTranslationEntry ParseEntry(const QString& line);
    static QString DeleteVersion(const QString& line);

private:
    QStringList Section(const QString& name, bool stripVersion) const;

    QStringList m_current;
    QStringList m_dictionary;
};

}  // namespace Lumora
