#pragma once

#include "Chore/Document/SlideShowObjectList.h"

#include <QStringList>

#include <functional>

class QMimeData;

/// @file
/// What the views put into a drag or onto the clipboard, and what they make of a drop.

namespace Lumora {

class TToolBoxPreset;

enum TTransferFormat : Byte {
    /// Copies of objects.
    tfObjectList,
    /// References to the sender's objects.
    tfObjectRefList,
    /// Which running program has sent the data.
    tfApplicationHandle,
    /// Which of its documents.
    tfSlideShowPointer,
    /// Which of the objects were expanded.
    tfNodeInfo,
    tfToolBoxPreset,
    tfFiles
};
using TTransferFormats = TSet<TTransferFormat>;

inline constexpr TTransferFormats AllTransferFormats{
    tfObjectList, tfObjectRefList, tfApplicationHandle, tfSlideShowPointer, tfNodeInfo, tfToolBoxPreset, tfFiles};

/// Seen from the target. Into an object that is no group means after it.
enum TDropPosition : Byte { dpBefore, dpInto, dpAfter };

/// A drop on a view. It needs no real drag.
struct TSlideShowDrop {
    /// The view's document.
    TSlideShow* SlideShow = nullptr;
    /// Null stands for the end of the top level.
    TSlideShowObject* Target = nullptr;
    TDropPosition Position = dpAfter;
    /// References are moved only with Qt::MoveAction.
    Qt::DropAction Effect = Qt::CopyAction;
    /// The ones that the view takes.
    TTransferFormats Formats = AllTransferFormats;
    /// The sender of the records that expand moved objects again.
    TObject* View = nullptr;

    /// Objects have been moved or inserted, and the update queue tells how.
    std::function<void()> OnSlideShowChanged;
    /// @name The host inserts what it makes of these; without a handler the format is not taken
    /// @{
    std::function<void(const QStringList& files, TSlideShowObjectList& list, int insertIndex)> OnGetFiles;
    std::function<void(TToolBoxPreset& preset, TSlideShowObjectList& list, int insertIndex)> OnGetToolBoxPreset;
    /// @}

    /// Takes the first of references, objects, preset and files that the data holds in a usable form; moving or
    /// inserting objects is one undo step. Objects count as taken when the target list has received some. References
    /// to this document's objects decide alone: False when they move nothing. False as well when nothing is usable,
    /// or when the target is not in the document.
    bool Execute(const QMimeData& data) const;
};

}  // namespace Lumora

namespace Lumora::SlideShowTransfer {

/// Writes those of the first four formats that are asked for. The objects must not lie below one another.
void PutObjects(QMimeData& data, const TSlideShowObjectList& objects, TSlideShow* slideShow,
                TTransferFormats formats = AllTransferFormats);
/// Offers the files of just these objects to other programs, as far as they can be found.
void PutFiles(QMimeData& data, const TSlideShowObjectList& objects);
/// Tells the receiver of a move which objects to expand again.
void PutExpandedObjects(QMimeData& data, const TSlideShowObjectList& objects);

/// Whether objects, a preset or files are offered in one of these formats. It fetches nothing from the sender.
bool HasContent(const QMimeData& data, TTransferFormats formats = AllTransferFormats);

/// A move when the data comes from this very document and Ctrl is not held, otherwise a copy; none without a document.
Qt::DropAction GetDropEffect(const QMimeData& data, Qt::KeyboardModifiers shift, const TSlideShow* slideShow);

}  // namespace Lumora::SlideShowTransfer
