/*
 * Saves a manager's views and their arrangement as a stream of chunks, and rebuilds them from it.
 * Saving writes a record for each view, then the main dock tree, then the contents of each
 * container, so that views exist before anything refers to them by class and name. Loading clears
 * the manager, and ReadChunk fills m_readViews, through which later chunks find their views.
 * SettleLoadedViews then repairs what the chunks left incomplete, before DoAfterLoad and
 * OnViewLoaded run. The stream, file and registry variants wrap this pair and report failure as
 * false.
 */
#include "Chore/Core/QBFStreamWinTypes.h"
#include "GUI/Docking/PageControlJoinView.h"
#include "GUI/Docking/ViewManager.h"
#include "Platform/Runtime/Registry.h"

#include <QScopeGuard>

#include <algorithm>
#include <exception>

/// @file
/// The stored form of a view manager's arrangement.

namespace Lumora {

namespace {

constexpr TResourceString _sNoViews{"Diese Daten enthalten keine Ansichten."};
constexpr TResourceString _sInvalidContainerName{"'%s' ist kein gültiger Name für eine Gruppe von Ansichten."};

constexpr int LayoutFormat = 0x0C01;
constexpr int LayoutVersion = 0x0100;

// ReadChunk ignores an id that is not listed here, so a layout with further kinds of chunk still
// loads.
enum TLayoutChunk {
    ViewChunk = 0x100,
    DockTreeChunk = 0x101,
    /// The dock tree inside a view; read but never written.
    InnerDockTreeChunk = 0x102,
    ContainerChunk = 0x103
};

/// A class name and a name, both empty.
constexpr int LeastViewReferenceSize = 8;
/// A view's record, an inner dock tree and the list of its views for each view, and the dock tree.
constexpr int MaxLayoutChunks = 3 * TViewManager::MaxViews + 1;

constexpr QLatin1String ContainerNamePrefix("ViewManagerInternalView");
// Shared by all managers and never reset, so a name handed out by UniqueViewName does not come up
// twice in a run.
constinit Int64 NextContainerNumber = 0;

// Keeps new names clear of a loaded one: after "ViewManagerInternalView7" the next number is at
// least 8. A name with no number at that position throws. The sum is done in 64 bits, so even the
// largest int can be followed by another number.
void ReserveContainerName(const QString& name)
{
    bool isNumber = false;
    const int number = name.mid(ContainerNamePrefix.size()).toInt(&isNumber);
    if (!isNumber)
        throw EConvertError(Format(_sInvalidContainerName, name));
    NextContainerNumber = std::max(NextContainerNumber, Int64(number) + 1);
}

std::pair<QString, QString> ViewKey(const QString& className, const QString& name)
{
    // Class names match without regard to case, object names only exactly.
    return {className.toCaseFolded(), name};
}

void WriteViewReference(TQBFStream& stream, const TView& view)
{
    stream.WriteString(view.ClassName());
    stream.WriteString(view.Name());
}

void WriteContainer(TQBFStream& stream, const TSubView& container)
{
    WriteViewReference(stream, container);
    // The count goes first, since the loop that reads the references back depends on it.
    stream.WriteInteger(container.GetViewCount());
    for (int i = 0; i < container.GetViewCount(); ++i)
        WriteViewReference(stream, *container.GetView(i));
}

/// Whether the view has a place of its own, in a site that shows it.
bool IsPlaced(const TView& view)
{
    const TDockControl* site = view.HostDockSite();
    const auto* tree = dynamic_cast<TZoneTree*>(site ? site->DockManager() : nullptr);
    return tree ? tree->FindControlZone(&view) != nullptr : site != nullptr;
}

}  // namespace

QString UniqueViewName()
{
    return ContainerNamePrefix + QString::number(NextContainerNumber++);
}

bool TViewManager::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Succeeds([&] {
        stream.SetFormat(LayoutFormat);
        stream.SetFileFormatVersion(LayoutVersion);
        for (const TView* view : Views) {
            const bool written = stream.WriteChunk(ViewChunk, [&] {
                WriteViewReference(stream, *view);
                return view->SaveToQBFStream(stream);
            });
            // A view reports failure by its result, not by an exception, so it has to be passed on
            // here; the save stops at the first such view.
            if (!written)
                return false;
        }
        stream.WriteChunk(DockTreeChunk, [&] { DockTree().SaveToStream(stream.Stream()); });
        for (const auto& container : Containers())
            stream.WriteChunk(ContainerChunk, [&] { WriteContainer(stream, *container); });
        return true;
    });
}

// Unlike the save, this one lets exceptions out; LoadFromStream and LoadFromFile turn them into
// false.
bool TViewManager::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    // Runs before the header is checked, so data of another format leaves the manager empty.
    Clear();
    if (stream.Header.Format != LayoutFormat)
        throw Exception(_sNoViews);
    // Such a layout is damaged, and would take long to read for nothing.
    if (stream.Header.ChunkCount > MaxLayoutChunks)
        TQBFStream::UserError(qbfReadError);
    m_readViews.clear();
    // The map holds plain pointers that are good only during the load, so it is emptied on every
    // way out.
    const auto forget = qScopeGuard([this] { m_readViews.clear(); });
    // A chunk that cannot be read costs its own view alone: the others finish their load, and then the failure is
    // passed on.
    std::exception_ptr failure;
    {
        // Runs at the end of this block, hence before DoAfterLoad, and also after a failed read.
        // An exception must not leave the guard's destructor, so it is reported instead.
        const auto settle = qScopeGuard([this] { CatchAndReport([this] { SettleLoadedViews(); }); });
        try {
            stream.ReadChunks([&](const TQBFChunkHeader& chunk) { ReadChunk(stream, chunk.Id); });
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // Goes by index and asks for the count each time, because DoAfterLoad may add or remove views,
    // which would invalidate an iterator.
    for (int i = 0; i < Views.Count(); ++i)
        Views.GetItem(i)->DoAfterLoad();
    if (OnViewLoaded)
        OnViewLoaded(this);
    if (failure)
        std::rethrow_exception(failure);
    return stream.Header.ChunkCount > 0;
}

bool TViewManager::SaveToStream(TStream& target) const
{
    return Succeeds([&] {
        TQBFStreamWinTypes stream(target, ssStreamCreate);
        const bool saved = SaveToQBFStream(stream);
        // Closed inside Succeeds, so that an exception while closing also counts as a failed save.
        stream.Close();
        return saved;
    });
}

bool TViewManager::LoadFromStream(TStream& source)
{
    return Succeeds([&] {
        TQBFStreamWinTypes stream(source, ssStreamOpenRead);
        return LoadFromQBFStream(stream);
    });
}

bool TViewManager::SaveToFile(const QString& fileName) const
{
    TMemoryStream layout;
    // The layout is built in memory first, so a view that fails to save leaves an existing file
    // untouched.
    return SaveToStream(layout) && Succeeds([&] { WriteFileBytes(fileName, layout.Data()); });
}

bool TViewManager::LoadFromFile(const QString& fileName)
{
    return Succeeds([&] {
        TQBFFileWinTypes file(fileName, ssStreamOpenRead);
        return LoadFromQBFStream(file);
    });
}

bool TViewManager::SaveToRegistry(TRegistry& registry, const QString& valueName) const
{
    TMemoryStream layout;
    return SaveToStream(layout) && Succeeds([&] { registry.WriteBinaryData(valueName, layout.Data()); });
}

bool TViewManager::LoadFromRegistry(const TRegistry& registry, const QString& valueName)
{
    const std::optional<QByteArray> data = registry.ReadBinaryData(valueName);
    // A missing value returns before LoadFromStream could clear the manager, so the current
    // arrangement stays.
    if (!data)
        return false;
    TMemoryStream layout(*data);
    return LoadFromStream(layout);
}

void TViewManager::ReadChunk(TQBFStreamWinTypes& stream, int id)
{
    // A dock tree reads a plain stream, which knows nothing of the chunk's end: it gets the rest of the chunk alone.
    const auto readTree = [&](IDockManager& tree) {
        TMemoryStream rest(stream.Stream().ReadBytes(stream.Remaining()));
        tree.LoadFromStream(rest);
    };
    switch (id) {
    case ViewChunk: ReadView(stream); break;
    case DockTreeChunk: readTree(DockTree()); break;
    case InnerDockTreeChunk:
        if (const TView* view = ReadViewReference(stream)) {
            const auto* container = dynamic_cast<const TSubView*>(view);
            // After the reference, the rest of the chunk is the tree. A container supplies the
            // manager of its inner site, any other view its own.
            if (IDockManager* manager = container ? container->GetDockManager() : view->DockManager())
                readTree(*manager);
        }
        break;
    case ContainerChunk:
        if (const auto* container = dynamic_cast<TSubView*>(ReadViewReference(stream))) {
            TDockControl* site = container->GetDockSiteControl();
            for (int count = stream.ReadCount(LeastViewReferenceSize); count > 0; --count) {
                // A reference to an unknown view is still read in full, which keeps the next one
                // aligned. A view already in this site is not docked again.
                if (TView* view = ReadViewReference(stream); view && view->HostDockSite() != site)
                    view->Dock(site, nullptr, alClient);
            }
        }
        break;
    default: break;
    }
}

void TViewManager::ReadView(TQBFStreamWinTypes& stream)
{
    const QString className = stream.ReadString();
    const QString name = stream.ReadString();
    // A second record with the same class and name loads into the view that the first one made, so
    // it does not count towards MaxViews.
    TView* view = FindReadView(className, name);
    if (!view) {
        if (Views.Count() >= MaxViews)
            TQBFStream::UserError(qbfReadError);
        view = CreateStoredView(className, name);
    }
    // Without a view there is nothing to load into, and the rest of the record stays unread.
    if (!view)
        return;
    view->SetOwner(this);
    view->LoadFromQBFStream(stream);
    // The manager's setting replaces the one just read from the record.
    view->SetAllowDocking(m_allowDocking);
    Views.Add(view);
    // Like FindView, the first of two with the same names is found.
    if (const auto key = ViewKey(view->ClassName(), view->Name()); !m_readViews.value(key))
        m_readViews.insert(key, view);
}

TView* TViewManager::ReadViewReference(TQBFStreamWinTypes& stream) const
{
    // Read in a statement of its own: C++ does not fix the order in which arguments are evaluated,
    // and the class name comes first in the stream.
    const QString className = stream.ReadString();
    return FindReadView(className, stream.ReadString());
}

TView* TViewManager::FindReadView(const QString& className, const QString& name) const
{
    TView* view = m_readViews.value(ViewKey(className, name));
    // A view that has left this manager since its record was read no longer counts.
    return view && view->ViewManager == this ? view : nullptr;
}

TView* TViewManager::CreateStoredView(const QString& className, const QString& name)
{
    for (const TClass* type : {TPageControlJoinView::Class(), TJoinView::Class()}) {
        if (type->HasName(className)) {
            // Done before the container is created, so a bad name throws with nothing to undo.
            ReserveContainerName(name);
            std::unique_ptr<TSubView> container = type->Create<TSubView>();
            container->setObjectName(name);
            // Until all its views are there.
            container->SetDontDeleteSelf(true);
            container->SetOwner(this);
            return container.release();
        }
    }
    return OnNeedView ? OnNeedView(this, className, name) : nullptr;
}

// Repairs the arrangement in four steps: dissolve containers with fewer than two views, let the
// others delete themselves again, dock visible views that have no place, and free hidden ones.
void TViewManager::SettleLoadedViews()
{
    const auto isSpent = [](const TSubView* container) { return container && container->GetViewCount() <= 1; };
    const auto place = [this](TView& view) {
        // A view keeps the site it already has and only gains a place at its right; one without a
        // site goes to the manager.
        if (view.Visible() && !IsPlaced(view))
            view.Dock(view.HostDockSite() ? view.HostDockSite() : this, nullptr, alRight);
    };

    // Freeing an empty container can leave the one around it with a single view, and that one the next.
    const auto containers = Containers();
    // Maps the site inside a container to that container, so looking up a view's host site gives
    // the container around it.
    QHash<const TDockControl*, TGuardedPtr<TSubView>> bySite;
    for (const auto& container : containers)
        bySite.insert(container->GetDockSiteControl(), container);
    for (const auto& container : containers) {
        for (TSubView* spent = container; isSpent(spent);) {
            // Dissolve hands the container's place to the remaining view, so the container needs a
            // place first.
            if (spent->GetViewCount() == 1)
                place(*spent);
            // Looked up before Dissolve frees the container. If the outer one holds an empty
            // container and a view A, freeing the empty one leaves a count of 1, so the outer one
            // is dissolved next and A takes its place.
            const TGuardedPtr<TSubView> around = bySite.value(spent->HostDockSite());
            Dissolve(*spent);
            spent = around;
        }
    }
    for (const auto& container : containers) {
        if (container)
            container->SetDontDeleteSelf(false);
    }
    for (TView* view : Views)
        place(*view);

    // A view that a record hid was hidden before it was listed, so nobody has asked for it to be freed.
    std::vector<TGuardedPtr<TView>> hidden;
    for (TView* view : Views) {
        if (!view->Visible())
            hidden.emplace_back(view);
    }
    for (const auto& view : hidden) {
        // Freeing a container frees its views too, so a later entry may be gone by its turn.
        if (view && Views.IndexOf(view) >= 0)
            FreeView(*view);
    }
}

}  // namespace Lumora
