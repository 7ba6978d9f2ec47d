#pragma once

#include "Chore/Core/Plugins.h"
#include "Chore/Document/Updates.h"

#include <QStringList>

namespace Lumora {

class TBitmap;
class TQBFStreamWinTypes;
class TSlideShow;
class TSlideShowObjectList;
class TStream;

/// Parent of all object interfaces; leads from any of them back to the object.
class ISlideShowObject : public virtual IInterface {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-000000000100}";

    virtual TSlideShowObject* SlideShowObject() = 0;
    virtual TSlideShow* FindOwnerSlideShow() const = 0;
    virtual QString ObjectCaption() const = 0;
    virtual QString ObjectDescription() const = 0;
    /// Null when there is none.
    virtual std::unique_ptr<TBitmap> ObjectGlyphSmall() const = 0;
    virtual std::unique_ptr<TBitmap> ObjectGlyph() const = 0;
};

/// An object that can hold children.
class ICollection : public virtual ISlideShowObject {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-000000000180}";

    /// Null until it is created.
    virtual TSlideShowObjectList* Collection() const = 0;
    /// The child list, which is created when there is none yet.
    virtual TSlideShowObjectList& CreateCollection() = 0;
};

/// A node of a show's object tree.
class TSlideShowObject : public TInterfacedPlugin, public virtual ISlideShowObject {
    LUMORA_CLASS(TSlideShowObject, TInterfacedPlugin)
public:
    /// A document's lists lead it to the document.
    TSlideShowObjectChangeEvent OnChange;

    TSlideShowObject() = default;

    void Change(TUpdateItemMoreInfo more, TObject* changeSender = nullptr);

    bool Enabled() const { return m_enabled; }
    virtual void SetEnabled(bool value);

    /// In milliseconds. Only playable objects have one.
    virtual int GetDuration() const { return 0; }
    virtual void SetDuration(int /*value*/) {}
    virtual bool OwnDuration() const { return false; }

    /// @name Copying
    /// A copy takes over the source's Owner() without being in that list, so it still finds the document's files.
    /// @{
    void Assign(const TPlugin& source) override;
    virtual void AssignWithChildren(const TSlideShowObject& source);
    virtual std::unique_ptr<TSlideShowObject> Clone() const;
    virtual std::unique_ptr<TSlideShowObject> CloneWithChildren() const;
    /// @}

    /// @name Class functions
    /// @{

    /// The extensions of the files that objects of this class show.
    virtual QStringList SupportedFileFormats() const { return {}; }
    virtual QString FileFilter() const { return {}; }
    virtual bool SupportsFileExt(const QString& extension) const;
    /// Where the toolbox lists the class.
    virtual QString Category() const;
    /// @}

    /// @name How editors present the object
    /// Glyphs are the resources named like the class, the large one with "Big" appended.
    /// @{
    QString ObjectCaption() const override;
    QString ObjectDescription() const override { return ObjectCaption(); }
    std::unique_ptr<TBitmap> ObjectGlyphSmall() const override;
    std::unique_ptr<TBitmap> ObjectGlyph() const override;
    /// The glyph's index in the shared image list; -1 when the class has none.
    virtual int ObjectSmallImageIndex() const;
    virtual int ObjectImageIndex() const;
    /// @}

    /// @name The object's own data, without class name and children
    /// @{
    virtual bool SaveToQBFStream(TQBFStreamWinTypes& stream) const;
    virtual bool LoadFromQBFStream(TQBFStreamWinTypes& stream);
    virtual bool SaveToStream(TStream& stream) const;
    virtual bool LoadFromStream(TStream& stream);
    /// @}

    /// @name The place in the tree
    /// @{

    /// The owning list that received the object last; null when there was none, or when it is gone.
    TSlideShowObjectList* Owner() const { return m_owner; }
    virtual void SetOwner(TSlideShowObjectList* list);
    /// The position in Owner().
    int Index() const { return m_index; }
    virtual TPath Path() const;
    /// The path as users see it: "1.2.3".
    virtual QString PathString() const;
    /// The number of objects above this one.
    virtual int Level() const;
    TSlideShowObject* GetParent() const;
    /// Whether this object lies below the given one.
    virtual bool IsChild(const TSlideShowObject* ancestor) const;
    /// The child list of an ICollection; null for other objects, and until it is created.
    TSlideShowObjectList* ChildList() const;
    TSlideShow* FindOwnerSlideShow() const override;
    /// @}

    /// Where a stored media file is found now; empty when nowhere.
    QString RelFilename(const QString& fileName) const;

    TSlideShowObject* SlideShowObject() override { return this; }

protected:
    /// Every class extends it with its own fields.
    virtual void DoAssign(const TSlideShowObject& source);
    /// "caption: detail", or the class's caption alone when the detail is empty.
    QString CaptionWith(const QString& detail) const;

private:
    friend class TSlideShowObjectList;

    TGuardedPtr<TSlideShowObjectList> m_owner;
    int m_index = 0;
    bool m_enabled = true;
};

}  // namespace Lumora
