#include "MiscUnits/OwnerList.h"
#include "Tests/Support/Testing.h"

namespace Lumora::Testing {
namespace {

class TOwnedList : public TOwnerList, public IHasOwner {
    LUMORA_CLASS(TOwnedList, TOwnerList)
public:
    TObject* GetOwner() const override { return m_owner; }
    void SetOwner(TObject* owner) override { m_owner = owner; }

private:
    TObject* m_owner = nullptr;
};

class TRootList : public TOwnerList {
    LUMORA_CLASS(TRootList, TOwnerList)
};

TEST(ObjectListEvent, ReportsChangesAndBatchesThem)
{
    TObjectListEvent list;
    QString log;
    const auto note = [&](QChar kind) {
        return [&, kind](TObject*, int index) { log += kind + QString::number(index); };
    };
    list.OnInitObject = note(u'i');
    list.OnAdded = note(u'a');
    list.OnDeleted = note(u'd');
    list.OnModified = note(u'm');
    list.OnChange = [&](TObject*) { log += "! "; };

    list.Add(std::make_unique<TObject>());
    const TGuardedPtr<TObject> replaced = list.GetItem(0);
    list.SetItem(0, std::make_unique<TObject>());
    EXPECT_FALSE(replaced);
    list.Remove(&list);
    list.Delete(0);
    EXPECT_EQ(std::exchange(log, {}), "i0a0! i0m0! d-1! d0! ");

    list.BeginUpdate();
    list.EndUpdate();
    list.BeginUpdate();
    list.BeginUpdate();
    list.Add(std::make_unique<TObject>());
    list.EndUpdate();
    list.Add(nullptr);
    list.Move(1, 0);
    list.EndUpdate();
    list.EndUpdate();
    EXPECT_EQ(log, "i0i1! ");
    EXPECT_EQ(list.IndexOf(nullptr), 0);

    const TGuardedPtr<TObject> deleted = list.GetItem(1);
    bool freedFirst = false;
    list.OnDeleted = [&](TObject*, int) { freedFirst = !deleted; };
    list.Delete(1);
    EXPECT_TRUE(freedFirst);
}

TEST(ObjectListEvent, IsNotFreedWhileSharedElsewhere)
{
    auto list = std::make_shared<TObjectListEvent>();
    const std::shared_ptr<IInterface> elsewhere = list;
    EXPECT_THAT([&] { TObjectListEvent::Free(list); },
                testing::ThrowsMessage<Exception>(testing::StrEq("Interface wird noch referenziert! 2")));
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->SupportsInterface<IInterface>());
}

TEST(OwnerList, OwnersAreFoundUpTheChain)
{
    TRootList root;
    auto& middle = dynamic_cast<TOwnedList&>(*root.GetItem(root.Add(std::make_unique<TOwnedList>())));
    auto& leaf = dynamic_cast<TOwnedList&>(*middle.GetItem(middle.Add(std::make_unique<TOwnedList>())));
    TOwnerList references(false);
    references.Add(&leaf);

    EXPECT_EQ(OwnerList::FindOwner(&leaf, TOwnerList::Class()), &middle);
    EXPECT_EQ(OwnerList::FindOwner(&leaf, TRootList::Class()), &root);
    EXPECT_EQ(OwnerList::FindOwner(&middle, TOwnedList::Class()), nullptr);
}

}  // namespace
}  // namespace Lumora::Testing
