#pragma once

// What the tests of fields waiting in their object share: reading a written tape back.

#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/TestSupport/TapeFilter.h>

#include <gtest/gtest.h>

namespace Testing {

/// Reads the tape into a fresh object of each kind (constructed with lazy false and true), the
/// lazy one made into property objects first or left waiting: both answer alike (and as the
/// object that wrote the tape, when its answers are given), the lazy one waits unless it was
/// made, and written again it gives the tape.
template <class TObject, class TAnswers, class TWritten>
void ExpectReadBackAlike(const TTape& tape, TAnswers answers, const TWritten* written)
{
    for (const bool makeFirst : {false, true}) {
        SCOPED_TRACE(makeFirst ? "made first" : "waiting");
        TObject eagerCopy(false);
        TObject lazyCopy(true);
        if (makeFirst)
            (void)lazyCopy.GetProperties();
        TTapeFilter eagerReader(Bo_ns::ioRead);
        TTapeFilter lazyReader(Bo_ns::ioRead);
        eagerReader.Tape = tape;
        lazyReader.Tape = tape;
        EXPECT_EQ(lazyReader.DoIOPropertyList(lazyCopy), eagerReader.DoIOPropertyList(eagerCopy));
        EXPECT_EQ(lazyCopy.HasFieldsToMake(), !makeFirst);
        EXPECT_EQ(answers(lazyCopy), answers(eagerCopy));
        if (written) {
            EXPECT_EQ(answers(lazyCopy), *written);
        }
        TTapeFilter again(Bo_ns::ioWrite);
        EXPECT_EQ(again.DoIOPropertyList(lazyCopy), Bo_ns::frOk);
        EXPECT_EQ(again.Tape, tape);
    }
}

}  // namespace Testing
