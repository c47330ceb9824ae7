#include <QXMData/Class/CachedCast.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// A small hierarchy of the shapes the object trees use: interfaces reached across, a virtual
// base shared by two branches, a base held twice, and classes that cast themselves while
// their bases are being built.
struct IRoot
{
    virtual ~IRoot() = default;
};
struct ILeft : virtual IRoot
{};
struct IRight : virtual IRoot
{};
struct IOther
{
    virtual ~IOther() = default;
};
struct IUnrelated
{
    virtual ~IUnrelated() = default;
};

struct TBoth : ILeft, IRight, IOther
{};
// IRoot sits elsewhere in this one, and IOther comes first.
struct TPadded : IOther, IRight, ILeft
{
    long Padding[3] = {};
};

struct TTwice;
struct TCopy : IOther
{
    int Mark = 0;
};
struct TCopyA : TCopy
{};
struct TCopyB : TCopy
{};
// IOther twice: a cast to it from the whole object is ambiguous, from each copy it is not.
struct TTwice : TCopyA, TCopyB, ILeft
{};

// Casts itself across while it is being built as a base: its IOther lies at another distance
// from the shared IRoot in TEarlyA than in TEarlyB, and neither object is finished then.
struct TEarly : virtual IRoot, IOther
{
    TEarly() { Seen = Bo_ns::CachedCast<IOther>(static_cast<IRoot*>(this)); }
    IOther* Seen = nullptr;
};
struct TEarlyA : IUnrelated, TEarly
{};
struct TEarlyB : TEarly
{
    long Padding[5] = {};
};

template <class To, class From>
void ExpectSameAsDynamicCast(From* from)
{
    // Twice: the first asks dynamic_cast, the second answers from the cache.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(Bo_ns::CachedCast<To>(from), dynamic_cast<To*>(from));
    }
}

}  // namespace

TEST(CachedCastTest, AnswersAsDynamicCastAcrossAndDown)
{
    TBoth both;
    TPadded padded;
    for (IRoot* root : {static_cast<IRoot*>(&both), static_cast<IRoot*>(&padded)}) {
        ExpectSameAsDynamicCast<ILeft>(root);
        ExpectSameAsDynamicCast<IRight>(root);
        ExpectSameAsDynamicCast<IOther>(root);
        ExpectSameAsDynamicCast<IUnrelated>(root);
    }
    ExpectSameAsDynamicCast<TBoth>(static_cast<IOther*>(&both));
    ExpectSameAsDynamicCast<TBoth>(static_cast<IOther*>(&padded));
    ExpectSameAsDynamicCast<const ILeft>(static_cast<const IRoot*>(&padded));
    EXPECT_NE(Bo_ns::CachedCast<IOther>(static_cast<IRoot*>(&padded)), nullptr);
    EXPECT_EQ(Bo_ns::CachedCast<IUnrelated>(static_cast<IRoot*>(&padded)), nullptr);
}

TEST(CachedCastTest, NullStaysNull)
{
    EXPECT_EQ(Bo_ns::CachedCast<ILeft>(static_cast<IRoot*>(nullptr)), nullptr);
}

TEST(CachedCastTest, EachCopyOfABaseHeldTwiceFindsItsOwnObject)
{
    TTwice twice;
    IOther* first = static_cast<TCopyA*>(&twice);
    IOther* second = static_cast<TCopyB*>(&twice);
    ASSERT_NE(first, second);
    ExpectSameAsDynamicCast<TCopy>(first);
    ExpectSameAsDynamicCast<TCopy>(second);
    EXPECT_EQ(Bo_ns::CachedCast<TCopy>(second), static_cast<TCopy*>(static_cast<TCopyB*>(&twice)));
    // Ambiguous from the other branch: no answer, from the cache as from dynamic_cast.
    ExpectSameAsDynamicCast<IOther>(static_cast<ILeft*>(&twice));
}

TEST(CachedCastTest, AnObjectUnderConstructionIsCastAsItIsThen)
{
    // Built one after the other, so that the second would meet the first's answer if the
    // stage of construction or the finished type were not told apart.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TEarlyA a;
        TEarlyB b;
        EXPECT_EQ(a.Seen, static_cast<IOther*>(static_cast<TEarly*>(&a)));
        EXPECT_EQ(b.Seen, static_cast<IOther*>(static_cast<TEarly*>(&b)));
        ExpectSameAsDynamicCast<IOther>(static_cast<IRoot*>(&a));
        ExpectSameAsDynamicCast<IOther>(static_cast<IRoot*>(&b));
    }
}

TEST(CachedCastTest, ThreadsKeepCachesOfTheirOwn)
{
    std::vector<std::thread> threads;
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &wrong] {
            TBoth both;
            TPadded padded;
            for (int i = 0; i < 10000; ++i) {
                IRoot* root = i % 2 ? static_cast<IRoot*>(&both) : static_cast<IRoot*>(&padded);
                if (Bo_ns::CachedCast<IOther>(root) != dynamic_cast<IOther*>(root))
                    ++wrong[static_cast<std::size_t>(t)];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}
