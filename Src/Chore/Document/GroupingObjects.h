#pragma once

#include "Chore/Document/PlayableSlideShowObject.h"
#include "Chore/Document/SlideShowObjectList.h"

namespace Lumora {

/// A playable object with children. Copying it copies them.
class TCollectionSlideShowObject : public TPlayableSlideShowObject, public virtual ICollection {
    LUMORA_CLASS(TCollectionSlideShowObject, TPlayableSlideShowObject)
public:
    TSlideShowObjectList* Collection() const override { return m_collection.get(); }
    TSlideShowObjectList& CreateCollection() override;

protected:
    void DoAssign(const TSlideShowObject& source) override;

private:
    std::unique_ptr<TSlideShowObjectList> m_collection;
};

/// A named group that only times its children. There is nothing to prepare or to play in the group itself, so the
/// player retires it on its first pass while the children play on.
class TTimingGroupSlideShowObject : public TCollectionSlideShowObject, public IText {
    LUMORA_CLASS(TTimingGroupSlideShowObject, TCollectionSlideShowObject)
public:
    QString Name;

    QString GetText() const override { return Name; }
    void SetText(const QString& value) override { Name = value; }
    QString ObjectCaption() const override { return CaptionWith(Name); }
    bool Initialized() const override { return true; }
    bool Ended() const override { return true; }
    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;

protected:
    TTimingGroupSlideShowObject() = default;

    void DoAssign(const TSlideShowObject& source) override;
    virtual bool StoresName(int /*fileFormatVersion*/) const { return true; }
};

/// Its children play at the same time, each from its own offset on.
class TParallelSlideShowObject : public TTimingGroupSlideShowObject, public IParallel {
    LUMORA_CLASS(TParallelSlideShowObject, TTimingGroupSlideShowObject)
public:
    QString Caption() const override;
    QString Description() const override;
    QString GetPropertyFrameClassName() const override;

    QString GetName() const override { return Name; }
    void SetName(const QString& value) override { Name = value; }
    int GetDuration() const override;
    void BeforeInitialization() override;

protected:
    bool StoresName(int fileFormatVersion) const override;
};

/// A chapter: its children play one after another.
class TContainerSlideShowObject : public TTimingGroupSlideShowObject, public IContainer {
    LUMORA_CLASS(TContainerSlideShowObject, TTimingGroupSlideShowObject)
public:
    QString Caption() const override;
    QString Description() const override;
    QString GetPropertyFrameClassName() const override;

    QString GetName() const override { return Name; }
    void SetName(const QString& value) override { Name = value; }
    int GetDuration() const override;
    void BeforeInitialization() override;
};

}  // namespace Lumora

namespace Lumora::GroupingObjects {

/// Registers the chapter; the other groups are the host's to offer.
void StartUp();
void ShutDown();

/// Sets the start times of the enabled objects of a list that begins at start, and of all below them: by their
/// offsets in a parallel group, all at once in a collage, else one after another.
void LayOutStartTimes(const TSlideShowObjectList& list, int start);

}  // namespace Lumora::GroupingObjects
