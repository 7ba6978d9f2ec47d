#pragma once

#include "Chore/Core/PropertiesList.h"
#include "Chore/Document/SlideShowObjectLinks.h"
#include "Chore/Document/SlideShowObjectList.h"
#include "Chore/Document/SlideShowUndo.h"
#include "Platform/Runtime/Text.h"

namespace Lumora {

class TMusicProperties;
class TSlideShowInfoProperties;
class TSlideShowLogoProperties;
class TSlideShowProperties;
class TThumbnailProperties;

inline constexpr TResourceString _sSlideShowFileExt{"qsx"};
inline constexpr TResourceString _sSlideShowFileFilter{"Lumoras (*.qsx)|*.qsx"};
inline constexpr TResourceString _sSlideShowListFileExt{"qlx"};
inline constexpr TResourceString _sSlideShowListFileFilter{"Lumora-Listen (*.qlx)|*.qlx"};
inline constexpr TResourceString _sQPXFileExt{"qpx"};
inline constexpr TResourceString _sSlideShowOptionsCategorySlideShow{"Lumora"};

enum TSlideShowLoadResult {
    sslrOk,
    sslrError,
    sslrOldVersion,
    /// Loaded, and the document uses picture containers.
    sslrOkEncryptedFiles
};

/// The document: the object tree with its settings, its update queue and its undo history. For the main thread only.
class TSlideShow : public TObject {
    LUMORA_CLASS(TSlideShow, TObject)
public:
    /// The content changed; the update queue tells how.
    TNotifyEvent OnChange;
    TNotifyEvent OnFilenameChanged;
    TNotifyEvent OnModifiedChanged;
    /// Fired by every SetModified, also when the value stays.
    TNotifyEvent OnSetModified;

    /// Owns the groups below, in the order in which they are stored, and one for each plug-in that asked for one.
    TPropertiesList PropertiesList;
    TSlideShowProperties& SlideShowProperties;
    TMusicProperties& MusicProperties;
    TThumbnailProperties& ThumbnailProperties;
    TSlideShowLogoProperties& LogoProperties;
    TSlideShowInfoProperties& InfoProperties;

    TSlideShowObjectList Objects;
    TSlideShowObjectLinkList Links;
    TUpdateList UpdateList;
    TSlideShowUndoList UndoList;
    /// Media files are packed into picture containers.
    bool HasEncryptedFiles = false;

    TSlideShow();
    ~TSlideShow() override;

    /// Copies the file name, the settings and the objects.
    virtual void Assign(const TSlideShow& source);
    virtual std::unique_ptr<TSlideShow> Clone() const;

    /// Empty for a new document.
    const QString& FileName() const { return m_fileName; }
    void SetFilename(const QString& value);
    /// Where a stored media file is found now; empty when nowhere.
    QString RelFilename(const QString& fileName) const;

    /// @name Changes
    /// Between BeginUpdate and EndUpdate a change of an object only marks the document as modified; whoever batches
    /// changes queues what the views need and ends with CallOnModified.
    /// @{
    bool Modified() const { return m_modified; }
    void SetModified(bool value);
    virtual void SlideShowModified() { SetModified(true); }
    virtual void OnSlideShowObjectModified(TSlideShowObject* sender, TUpdateItemMoreInfo more, TObject* changeSender);
    int UpdateCount() const { return m_updateCount; }
    virtual void BeginUpdate() { ++m_updateCount; }
    virtual void EndUpdate();
    /// Fires OnChange, unless changes are being batched.
    void CallOnModified();
    void FreeUpdates() { UpdateList.Clear(); }
    /// @}

    /// @name The whole tree
    /// @{
    virtual int GetTotalCount() const { return Objects.GetTotalCount(); }
    /// In milliseconds, with the music's fade-out.
    virtual int GetSlideshowLength() const;
    virtual TSlideShowObject* GetNextSlideShowObject(const TSlideShowObject* object) const;
    virtual TSlideShowObject* GetPrevSlideShowObject(const TSlideShowObject* object) const;
    virtual void ReNumerize();
    virtual void StripThumbnails();
    /// @}

    /// @name Saving changes neither FileName() nor Modified()
    /// @{
    virtual bool SaveToStream(TQBFStreamWinTypes& stream) const;
    virtual bool SaveToStream(TStream& stream) const;
    /// A failure leaves the old file as it was.
    virtual bool SaveToFile(const QString& fileName) const;
    /// @}

    /// @name Loading appends the objects; what was read before an error stays
    /// @{
    virtual TSlideShowLoadResult LoadFromStream(TQBFStreamWinTypes& stream);
    virtual TSlideShowLoadResult LoadFromStream(TStream& stream);
    /// On success the file becomes FileName().
    TSlideShowLoadResult LoadFromFile(const QString& fileName);
    /// @}

private:
    template <typename Group>
    Group& AddGroup();
    void AddPluginGroups();

    QString m_fileName;
    bool m_modified = false;
    int m_updateCount = 0;
};

}  // namespace Lumora
