#pragma once

#include "Chore/Core/Properties.h"
#include "MiscUnits/FilenameTools.h"
#include "Platform/Runtime/Numbers.h"
#include "Platform/Runtime/Set.h"

namespace Lumora {

class TSlideShowObject;

enum TSearchWhatItem : Byte { swKeywords, swText, swFilenames, swDirnames, swAdditional };
using TSearchWhat = TSet<TSearchWhatItem>;

enum TSearchOption : Byte {
    soCaseSensitive,
    /// The whole text, with its blanks, is one word.
    soSingleExpression,
    /// Every word has to be found, not just one.
    soAllwords
};
using TSearchOptions = TSet<TSearchOption>;

enum TSearchWhere : Byte { swCurrentSlideShow, swDirectory, swSlideShowFiles };

/// What to search for, how and where.
class TSearchProperties : public TProperties {
    LUMORA_CLASS(TSearchProperties, TProperties)
public:
    static constexpr int MaxHistoryCount = 100;

    TSearchWhat SearchWhat{swKeywords, swText, swFilenames, swDirnames, swAdditional};
    TSearchOptions SearchOptions{soCaseSensitive, soSingleExpression, soAllwords};
    TSearchWhere SearchWhere = swCurrentSlideShow;
    /// For swDirectory; its sub-folders are searched too.
    QString Directory = Tools::GetUserDir();
    /// For swSlideShowFiles; one name in each line.
    QString SlideShowFiles;
    QString LastSearchText;
    /// One text in each line, the newest first.
    QString SearchHistory;

    /// Makes it LastSearchText and the first line of the history.
    void RememberSearchText(const QString& text);

    /// Whether a search for LastSearchText finds the object. A text without words finds nothing.
    bool MatchesObject(const TSlideShowObject& object) const;
    /// Whether the word occurs anywhere in the text.
    bool MatchesText(const QString& text, const QString& word) const;

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;

private:
    QStringList TextsOf(const TSlideShowObject& object) const;
};

}  // namespace Lumora

namespace Lumora::SearchPropertiesUnit {

/// Owned by ProgramProperties.
extern TSearchProperties* SearchProperties;

void StartUp();
void ShutDown();

}  // namespace Lumora::SearchPropertiesUnit
