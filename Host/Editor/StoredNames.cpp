/*
 * Keeps stored file names leading to their files through a save elsewhere, a renamed file and
 * undo. The names are gathered in m_names when the show is taken over and whenever an object is
 * noted. SaveAs and RenameFile turn them into a map from old to new names, apply it to the objects
 * and settings groups of the show, and remember it with the number of undo steps at that time.
 * ExecuteUndoStep applies remembered maps again to objects that come back from before the change.
 * An object that joins without being noted may be missed, since the maps are built from m_names
 * and not from the show.
 */
#include "Host/Editor/StoredNames.h"

#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Core/SlideShowInterfaces.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Document/UndoSteps.h"
#include "GUI/Views/LiveObjects.h"
#include "MiscUnits/FilenameTools.h"
#include "Platform/Runtime/Files.h"

#include <QFileInfo>

#include <set>

namespace Lumora {

namespace {

/// Objects and settings groups; not all of them have file names.
using THolders = std::vector<TObject*>;

THolders WithDescendants(const TSlideShowObjectList& objects)
{
    TSlideShowObjectRefList all;
    all.AddObjectsFlat(objects);
    return {all.begin(), all.end()};
}

THolders HoldersIn(const TSlideShow& show)
{
    THolders holders = WithDescendants(show.Objects);
    for (const auto& group : show.PropertiesList)
        holders.push_back(group->Properties);
    return holders;
}

/// Those that the undo step just executed has read from its record.
THolders RestoredObjects(const TSlideShow& show)
{
    // A set, because the update list may name an object more than once. Objects that the step has
    // taken out of the show are passed over.
    std::set<TObject*> objects;
    for (const TUpdateItem& item : show.UpdateList) {
        if (item.More.Contains(uimFullUpdate) && IsInSlideShow(item.SlideShowObject, show))
            objects.insert(item.SlideShowObject.get());
    }
    return {objects.begin(), objects.end()};
}

QStringList NamesIn(const TObject* holder)
{
    const auto* files = dynamic_cast<const IFilename*>(holder);
    return files ? files->GetAllRawFilenames() : QStringList();
}

// Many objects may share a file; as a set, its name is looked up on the disk just once.
QSet<QString> AllNamesIn(const THolders& holders)
{
    QStringList names;
    for (const TObject* holder : holders)
        names << NamesIn(holder);
    return {names.begin(), names.end()};
}

struct TReplacedName {
    TObject* Holder;
    QString Old;
    QString New;

    void Apply() const
    {
        // The cast to a reference throws for a holder without file names. Replace keeps clear of
        // that, as it makes entries only for holders that have given a name.
        dynamic_cast<IFilename&>(*Holder).ChangeFilename(Old, New);
        if (auto* object = dynamic_cast<TSlideShowObject*>(Holder))
            object->Change({uimContentChanged});
    }
    void Revert() const { TReplacedName{Holder, New, Old}.Apply(); }
};

// The result lists what was changed, so that a failed save can take back exactly that. Each
// holder's names are walked as a copy, which ChangeFilename cannot disturb.
std::vector<TReplacedName> Replace(const THolders& holders, const std::map<QString, QString>& replacements)
{
    std::vector<TReplacedName> replaced;
    for (TObject* holder : holders) {
        for (const QString& name : NamesIn(holder)) {
            if (const auto found = replacements.find(name); found != replacements.end())
                replaced.emplace_back(TReplacedName{holder, name, found->second}).Apply();
        }
    }
    return replaced;
}

}  // namespace

TStoredNames::TStoredNames(TSlideShow& show) : m_show(show), m_names(AllNamesIn(HoldersIn(show))) {}

void TStoredNames::Note(TSlideShowObject& object)
{
    m_names.unite(AllNamesIn(WithDescendants(TSlideShowObjectRefList{&object})));
}

bool TStoredNames::SaveAs(const QString& fileName)
{
    TReplacements replacements;
    if (fileName != m_show.FileName()) {
        for (const QString& name : std::as_const(m_names)) {
            const QString file = m_show.RelFilename(name);
            // A show in C:/A names pic.jpg beside it. Saved to C:/B, that name would lead to
            // C:/B/pic.jpg, so it becomes C:/A/pic.jpg; saved within C:/A, it stays relative. A
            // name whose file is missing is left alone.
            if (FileExists(file) && !SameFile(SlideShowGlobals::RelFileName(name, fileName), file))
                replacements[name] = file;
        }
    }

    // Read before the names change, so that a failed save can put the flag back once they are
    // reverted.
    const bool modified = m_show.Modified();
    const auto replaced = Replace(HoldersIn(m_show), replacements);
    if (!m_show.SaveToFile(fileName)) {
        std::ranges::for_each(replaced, &TReplacedName::Revert);
        m_show.SetModified(modified);
        return false;
    }
    Remember(std::move(replacements));
    // Only now, since RelFilename had to resolve the old names from the old place.
    m_show.SetFilename(fileName);
    m_show.SetModified(false);
    return true;
}

bool TStoredNames::RenameFile(const QString& fileName, const QString& newName)
{
    const QString fullName = QFileInfo(fileName).absoluteFilePath();
    std::vector<QString> names;
    // The names must be collected before the renaming; afterwards their file would no longer be
    // found under them.
    std::ranges::copy_if(std::as_const(m_names), std::back_inserter(names), [&](const QString& name) {
        const QString file = m_show.RelFilename(name);
        return FileExists(file) && QFileInfo(file).absoluteFilePath() == fullName;
    });
    const QString renamed = ExtractFilePath(fullName) + newName;
    // QFile::rename refuses when the new name is taken. Up to here the document is untouched, so
    // there is nothing to take back.
    if (!Tools::ValidFilename(newName) || !QFile::rename(fullName, renamed))
        return false;

    TReplacements replacements;
    for (const QString& name : names) {
        // A name that had to be searched for may find another file now.
        const QString alike = ExtractFilePath(name) + newName;
        // For Pics/a.jpg renamed to b.jpg, this is Pics/b.jpg if that leads to the renamed file,
        // or else the full path.
        replacements[name] = SameFile(m_show.RelFilename(alike), renamed) ? alike : renamed;
    }
    Replace(HoldersIn(m_show), replacements);
    Remember(std::move(replacements));
    m_show.SetModified(true);
    return true;
}

void TStoredNames::Remember(TReplacements replacements)
{
    // The old names stay in the set as well, because an undo step can still bring them back.
    for (const auto& [oldName, newName] : replacements)
        m_names.insert(newName);
    if (!replacements.empty())
        m_changes.push_back({std::move(replacements), m_show.UndoList.Steps().size()});
}

// A change made at 3 steps is left alone when a fourth is undone, as 3 steps remain. The next undo
// leaves 2, so the restored objects hold names from before the change and get the new ones.
// OlderSteps drops to 2 with it; otherwise a later step, made and undone at that depth, would
// count as older too.
bool TStoredNames::ExecuteUndoStep()
{
    const auto& steps = m_show.UndoList.Steps();
    // Objects that only go back to their places have their present names.
    const bool onlyMoves = !steps.empty() && Is<TSlideShowUndoMove>(steps.back().get());
    const bool undone = m_show.UndoList.ExecuteUndoStep();
    const THolders restored = onlyMoves ? THolders() : RestoredObjects(m_show);
    // Oldest first, so that a name changed from a to b and later from b to c ends as c.
    for (TChange& change : m_changes) {
        if (change.OlderSteps > steps.size()) {
            change.OlderSteps = steps.size();
            Replace(restored, change.Replacements);
        }
    }
    return undone;
}

}  // namespace Lumora
