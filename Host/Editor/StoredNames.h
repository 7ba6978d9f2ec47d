#pragma once

#include <QSet>
#include <QString>

#include <map>
#include <vector>

namespace Lumora {

class TSlideShow;
class TSlideShowObject;

/// Keeps the file names in a document leading to their files when a file or the document gets another name. Undo steps
/// hold the names of their time, so it also brings those up to date as they return.
class TStoredNames {
public:
    explicit TStoredNames(TSlideShow& show);

    /// For every object that joins the document; covers all that is below it.
    void Note(TSlideShowObject& object);

    /// Saves the show under a name that is its own from then on. Files that would no longer be found from there get
    /// their full names. After a failure the show is as it was.
    bool SaveAs(const QString& fileName);
    /// Gives a file another name in its folder, on the disk and wherever the show refers to it. It replaces no other.
    bool RenameFile(const QString& fileName, const QString& newName);

    /// Undoes the newest step. The show's update list must not be freed meanwhile.
    bool ExecuteUndoStep();

private:
    /// Stored names, each with the one that takes its place.
    using TReplacements = std::map<QString, QString>;

    struct TChange {
        TReplacements Replacements;
        /// So many undo steps are older than the change.
        std::size_t OlderSteps = 0;
    };

    void Remember(TReplacements replacements);

    TSlideShow& m_show;
    /// All that the document holds or has held.
    QSet<QString> m_names;
    /// Oldest first.
    std::vector<TChange> m_changes;
};

}  // namespace Lumora
