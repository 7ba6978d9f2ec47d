#pragma once

#include "Chore/Document/Initialization.h"
#include "Chore/Document/ObjectInterfaces.h"

namespace Lumora {

/// Base of everything that plays. Its setters signal no change, or playing would mark the document as modified.
///
/// Destruction does not call DeInit: a derived class that holds more than its members release calls its own.
class TPlayableSlideShowObject : public TSlideShowObject, public IPlayable, public IKeywords, public IPropertyFrame {
    LUMORA_CLASS(TPlayableSlideShowObject, TSlideShowObject)
public:
    /// As a duration: whatever the document's settings say.
    static constexpr int UseDefaultDuration = -1;
    /// As the result of Play.
    static constexpr int NeedsEveryPass = -1;

    TPlayableSlideShowObject();
    ~TPlayableSlideShowObject() override;

    /// 0 for an object that has neither a duration of its own nor a document.
    int GetDuration() const override;
    void SetDuration(int value) override { m_duration = value; }
    bool OwnDuration() const override { return m_duration != UseDefaultDuration; }
    /// The duration as it was set.
    int StoredDuration() const { return m_duration; }

    int GetStartTime() const override { return m_startTime; }
    void SetStartTime(int value) override { m_startTime = value; }
    int GetOffsetTime() const override { return m_offsetTime; }
    void SetOffsetTime(int value) override { m_offsetTime = value; }
    int GetOrder() const override { return m_order; }
    void SetOrder(int value) override { m_order = value; }
    void SlideShowTimeChanged(int /*time*/) override {}

    int Play(TCustomSlideShowPlayer& player, bool last) override;
    bool Ended() const override { return m_status == psEnded || m_status == psAborted; }
    void Abort() override { m_status = psAborted; }
    TPlayableStatus Status() const override { return m_status; }

    /// NoLevel when there is nothing to prepare.
    virtual int MaxInitializationLevel() const { return TSlideShowObjectInitializationList::NoLevel; }
    /// Empties the list. An override calls it first, then adds each of its steps for which WantsSteps holds.
    virtual void FillInitializationList(TCustomSlideShowPlayer& player, int level);
    bool Initialized() const override;
    int InitializationTime(TCustomSlideShowPlayer& /*player*/, int /*level*/) override { return 0; }
    TSlideShowObjectInitializationList* InitializationList() const override { return m_steps.get(); }
    bool NextInitializationLevel() override;
    void BuildInitializationList(TCustomSlideShowPlayer& player, int level) override;
    bool Initialize(TCustomSlideShowPlayer& /*player*/, int /*id*/) override { return true; }
    void InitializeAll(TCustomSlideShowPlayer& player) override;
    void DeInit() override;
    void DeInitPlayer() override {}
    void BeforeInitialization() override { m_status = psFirstLoop; }

    TSlideShowObjectEventList* UsedEvents() const override { return m_events.get(); }
    TSlideShowObjectEventList& CreateUsedEvents() override;
    TSlideShowObjectEvent* CheckEvent(const TClass* eventClass) const override;
    TClassList SupportedEvents() const override;
    void ExecuteEvent(TCustomSlideShowPlayer& player, TSlideShowObjectEvent& event) override;

    QString GetKeywords() const override { return m_keywords; }
    void SetKeywords(const QString& value) override { m_keywords = value; }

    const TClass* GetPropertyFrameClass() const override { return nullptr; }
    QString GetPropertyFrameClassName() const override;

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;

protected:
    void DoAssign(const TSlideShowObject& source) override;
    void SetStatus(TPlayableStatus value) { m_status = value; }

    /// Whether filling the list for the requested level takes the steps of stepLevel.
    bool WantsSteps(int requestedLevel, int stepLevel) const;

private:
    std::unique_ptr<TSlideShowObjectInitializationList> m_steps;
    std::unique_ptr<TSlideShowObjectEventList> m_events;
    QString m_keywords;
    int m_startTime = -1;
    int m_offsetTime = 0;
    int m_duration = UseDefaultDuration;
    int m_order = 0;
    TPlayableStatus m_status = psNone;
};

}  // namespace Lumora
