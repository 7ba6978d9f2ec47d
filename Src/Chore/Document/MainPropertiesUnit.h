#pragma once

#include "Chore/Core/Properties.h"
#include "Chore/Document/DoubleClickPlugin.h"
#include "Platform/Runtime/Numbers.h"

namespace Lumora {

/// How files that are inserted together are ordered.
enum TInsertFilesSortMode : Byte {
    ifsmNone,
    ifsmNumberUp,
    ifsmAlphabeticUp,
    ifsmDirNumberUp,
    isfmDirAlphabeticUp,
    ifsmNumberDown,
    ifsmAlphabeticDown,
    ifsmDirNumberDown,
    isfmDirAlphabeticDown
};

/// An object class by its name, since it may be registered later than the options are made.
class TObjectClassChoice {
public:
    /// Null for none.
    TObjectClassChoice(const TClass* objectClass = nullptr) : m_name(objectClass ? objectClass->Name() : QString()) {}
    explicit TObjectClassChoice(QString name) : m_name(std::move(name)) {}

    const QString& Name() const { return m_name; }
    /// Null while no such object class is registered.
    const TClass* Class() const;

private:
    QString m_name;
};

/// The main options of the authoring program. The numbered ones mean what the host makes of them.
class TMainProperties : public TProperties {
    LUMORA_CLASS(TMainProperties, TProperties)
public:
    /// The registry's instance; null for the default action.
    TGuardedPtr<TDoubleClickPlugin> DoubleClickPlugin;
    bool MainFlag1 = false;
    bool MainFlag2 = true;
    bool MainFlag3 = false;
    bool MainFlag4 = false;
    bool MainFlag5 = true;
    TInsertFilesSortMode InsertFilesSortMode = ifsmDirNumberUp;
    TObjectClassChoice ObjectClass1{QString("TPicTextSoundCompositeSlideShowObject")};
    TObjectClassChoice ObjectClass2{QString("TSoundSlideShowObject")};
    TObjectClassChoice ObjectClass3;
    QString MainText1;
    QString MainText2;
    QString MainText3;
    /// @name At first the user's documents folder
    /// @{
    QString MainFolder;
    QString Folder1;
    QString Folder2;
    QString Folder3;
    QString Folder4;
    QString Folder5;
    QString Folder6;
    /// @}
    /// Where view layouts are stored.
    QString ViewsFolder;
    /// Whether the catalog follows the object that has the focus in other views.
    bool FollowFocusedObject = false;

    TMainProperties();

    /// The chosen action, else the preview; null when that is not registered either.
    TDoubleClickPlugin* GetSlideShowObjectDoubleClickHandler() const;

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;
    QString PropertyEditorClassName() const override;

private:
    void Write(TQBFStreamWinTypes& stream) const;
    void Read(TQBFStreamWinTypes& stream);
};

}  // namespace Lumora

namespace Lumora::MainPropertiesUnit {

/// Owned by ProgramProperties.
extern TMainProperties* MainProperties;

void StartUp();
void ShutDown();

}  // namespace Lumora::MainPropertiesUnit
