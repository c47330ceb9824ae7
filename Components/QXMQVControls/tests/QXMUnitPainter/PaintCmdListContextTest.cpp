/*
 * Tests how a painter context carries its state from one paint pass to the next, and how data
 * nodes hold their commands. A test fills a TPaintPassState, hands it to BeginPass(), and reads
 * the context afterwards. BeginPass() compares the new values with those the previous pass left in
 * the context and sets change bits in ContextFlags, so most tests run two passes and judge the
 * second. The node tests at the end cover which parts of a TQxmUPDataNode are copied and which are
 * shared.
 */
#include <Components/Controls/Graphics/GpMatrix.h>
#include <Components/QXMQVControls/QXMUnitPainter/PaintCmdListContext.h>
#include <Components/QXMQVControls/QXMUnitPainter/UPDataNode.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Qvd_ns::TPaintCmd;
using Qvd_ns::TPaintCmdListContext;
using Qvd_ns::TPaintPassState;
using Qvd_ns::TQxmUPDataNode;
using Qvd_ns::TUnitItemIdent;

// The bits that BeginPass() works out afresh on each pass; other bits in ContextFlags are left as
// they are.
constexpr std::uint32_t PassChangeBits = Qvd_ns::pcxZoomChanged | Qvd_ns::pcxViewPosChanged
                                         | Qvd_ns::pcxClientSizeChanged
                                         | Qvd_ns::pcxDrawingRectChanged;

// The painter's two contexts start this way.
TPaintCmdListContext MakeEmptyContext()
{
    // With no storage, zero sizes and zero scale, a real first pass differs from it in each
    // compared value.
    return {nullptr, nullptr, nullptr, nullptr, {}, {}, 0, 0, 0, 0, 0, {}};
}

TPaintPassState SteadyState()
{
    // Zoom, view position, drawing rectangle and client size all differ from an empty context's
    // zeros, so a first pass must report each of them as changed.
    TPaintPassState state;
    state.ScreenScale = 0.5f;
    state.Zoom = 2.0f;
    state.ViewPos = {30, -40};
    state.DrawingRect = {0, 0, 4000, 2000};
    state.ClientWidth = 640;
    state.ClientHeight = 480;
    state.SelectableTypes = 127;
    return state;
}

TEST(TPaintCmdListContextTest, ConstructionStoresTheArgumentsAndEmptiesTheRest)
{
    Qvd_ns::TPaintCmdStorage storage;
    // Distinct numbers for each argument, so that two swapped members would show up.
    const TPaintCmdListContext context(nullptr, nullptr, &storage, nullptr, TUnitItemIdent(1, 2, 3),
                                       TUnitItemIdent(1, 4, 5), 2, 8, 1.5f, 320, 200, {7, 9});
    EXPECT_EQ(context.Storage, &storage);
    EXPECT_EQ(context.CellActions, nullptr);
    EXPECT_EQ(context.SelectedElem, TUnitItemIdent(1, 2, 3));
    EXPECT_EQ(context.DragDestElem, TUnitItemIdent(1, 4, 5));
    EXPECT_EQ(context.SelectedType, 2u);
    EXPECT_EQ(context.DragDestType, 8u);
    EXPECT_EQ(context.Scale, 1.5f);
    EXPECT_EQ(context.ClientWidth, 320);
    EXPECT_EQ(context.ClientHeight, 200);
    EXPECT_EQ(context.ViewPos, (Controls::TPoint{7, 9}));
    EXPECT_EQ(context.MovingUnit, TUnitItemIdent());
    EXPECT_EQ(context.DrawingRect, Controls::TRect());
    // Zero isn't a zoom used for painting, so the first pass counts as a zoom change.
    EXPECT_EQ(context.LastZoom, 0.0f);
    EXPECT_EQ(context.ConCircleWidth, 0u);
    EXPECT_EQ(context.SelectableTypes, 0u);
    EXPECT_EQ(context.ContextFlags, 0u);
    EXPECT_EQ(context.Transform, nullptr);
    EXPECT_FALSE(context.HighQuality);
    EXPECT_FALSE(context.CacheImages);
    EXPECT_EQ(context.PartView, nullptr);
    // Passed in by nobody, yet present: the context makes its own formatter table with the initial
    // slots.
    ASSERT_NE(context.Formatters, nullptr);
    EXPECT_EQ(context.Formatters->GetCount(), Qvd_ns::TUPCmdFormatters::InitialSlots);
    EXPECT_TRUE(context.SelectedCmds.empty());
    EXPECT_TRUE(context.CompatibleIdents.empty());
}

TEST(TPaintCmdListContextTest, CreateTransformMakesAnIdentityAndFreeTransformForgetsIt)
{
    auto context = MakeEmptyContext();
    context.CreateTransform();
    ASSERT_NE(context.Transform, nullptr);
    EXPECT_TRUE(context.Transform->IsIdentity());
    // Spoils the identity, so the next check proves that CreateTransform() starts over when a
    // transform already exists.
    context.Transform->Scale(2, 2);
    context.CreateTransform();
    EXPECT_TRUE(context.Transform->IsIdentity());
    context.FreeTransform();
    EXPECT_EQ(context.Transform, nullptr);
    // Freeing when there is no transform is allowed and changes nothing.
    context.FreeTransform();
    EXPECT_EQ(context.Transform, nullptr);
}

TEST(TPaintCmdListContextTest, AFirstPassMarksEveryChangeAndASecondIdenticalOneNone)
{
    auto context = MakeEmptyContext();
    const auto state = SteadyState();
    context.BeginPass(state, nullptr);
    EXPECT_EQ(context.ContextFlags & PassChangeBits, PassChangeBits);
    // The first pass stored the state, so the same values now compare equal and the bits are
    // cleared, not merely left unset.
    context.BeginPass(state, nullptr);
    EXPECT_EQ(context.ContextFlags & PassChangeBits, 0u);
}

TEST(TPaintCmdListContextTest, EachChangeSetsItsOwnBitOnly)
{
    // Width and height share one bit. The screen scale has none: it alters the resulting Scale,
    // but no bit among the four reports it.
    const struct
    {
        const char* Name;
        void (*Change)(TPaintPassState&);
        std::uint32_t Bit;
    } cases[] = {
        {"zoom", [](TPaintPassState& s) { s.Zoom = 1.0f; }, Qvd_ns::pcxZoomChanged},
        {"view position", [](TPaintPassState& s) { s.ViewPos.X += 1; }, Qvd_ns::pcxViewPosChanged},
        {"client width", [](TPaintPassState& s) { s.ClientWidth += 1; },
         Qvd_ns::pcxClientSizeChanged},
        {"client height", [](TPaintPassState& s) { s.ClientHeight -= 1; },
         Qvd_ns::pcxClientSizeChanged},
        {"drawing rectangle", [](TPaintPassState& s) { s.DrawingRect.Bottom = 1; },
         Qvd_ns::pcxDrawingRectChanged},
        {"screen scale", [](TPaintPassState& s) { s.ScreenScale = 1.0f; }, 0u},
    };
    for (const auto& c : cases) {
        // A fresh context and state for each case, so no change leaks into the next one.
        auto context = MakeEmptyContext();
        auto state = SteadyState();
        // Settles the context first. Without this pass all four bits would be set and would hide
        // the one under test.
        context.BeginPass(state, nullptr);
        c.Change(state);
        context.BeginPass(state, nullptr);
        EXPECT_EQ(context.ContextFlags & PassChangeBits, c.Bit) << c.Name;
    }
}

TEST(TPaintCmdListContextTest, APassKeepsTheBitsItDoesNotRecompute)
{
    auto context = MakeEmptyContext();
    // None of these bits may belong to PassChangeBits, or the final comparison would fail.
    const std::uint32_t applied =
        Qvd_ns::pcxListsChanged | Qvd_ns::pcxCompatibleChanged | Qvd_ns::pcxBlinkChanged | 0x55;
    context.ContextFlags = applied;
    context.BeginPass(SteadyState(), nullptr);
    // The first pass adds the four change bits and this identical one takes them away again, so
    // exactly the preset bits must be left.
    context.BeginPass(SteadyState(), nullptr);
    EXPECT_EQ(context.ContextFlags, applied);
}

TEST(TPaintCmdListContextTest, HighQualityStartsAtZoomFourTenths)
{
    const struct
    {
        float Zoom;
        bool HighQuality;
    } cases[] = {{0.4f, true}, {0.39f, false}, {3.0f, true}, {0.01f, false}};
    // The limit itself counts as high quality. It applies to the zoom, not to the resulting scale,
    // which is only 0.5 x 0.4 = 0.2 in the first case.
    for (const auto& c : cases) {
        auto context = MakeEmptyContext();
        auto state = SteadyState();
        state.Zoom = c.Zoom;
        context.BeginPass(state, nullptr);
        EXPECT_EQ(context.HighQuality, c.HighQuality) << c.Zoom;
    }
}

TEST(TPaintCmdListContextTest, APassTakesThePaintersValues)
{
    TPaintCmd selected(Qvd_ns::ipaKey);
    selected.ElemID = TUnitItemIdent(0, 5, 12);
    TPaintCmd dragDest(Qvd_ns::ipaDisplay);
    dragDest.ElemID = TUnitItemIdent(0, 6, 2);
    TPaintCmd moving(Qvd_ns::ipaLink);
    // The moving unit is taken from the command's StartIdent, unlike the selected and drag
    // commands, which give their ElemID.
    moving.StartIdent = TUnitItemIdent(0, 9, 0);
    const Qvd_ns::TPaintCmdPtrSet selection{&selected};
    Qvd_ns::TUPCmdFormatters formatters;
    // The returned index is looked up again in the context's table below, which shows that the
    // pass took the painter's formatters and not just kept its own.
    const std::int32_t custom = formatters.AddFormatter(0xff112233, 0xff445566);

    auto state = SteadyState();
    // Only one of the two scroll flags is set, so a mix-up between them would be noticed.
    state.HorzScroll = true;
    state.CacheWMFBitmaps = true;
    state.ActiveModes = 0x30;
    state.ConCircleWidth = 200;
    state.SelectedCmd = &selected;
    state.DragDestCmd = &dragDest;
    state.MovingCmd = &moving;
    state.Selection = &selection;
    state.Formatters = &formatters;

    auto context = MakeEmptyContext();
    context.BeginPass(state, nullptr);
    // ScreenScale times Zoom: 0.5 x 2.0.
    EXPECT_FLOAT_EQ(context.Scale, 1.0f);
    EXPECT_EQ(context.LastZoom, 2.0f);
    EXPECT_EQ(context.ViewPos, state.ViewPos);
    EXPECT_EQ(context.DrawingRect, state.DrawingRect);
    EXPECT_EQ(context.ClientWidth, 640);
    EXPECT_EQ(context.ClientHeight, 480);
    EXPECT_TRUE(context.HorzScroll);
    EXPECT_FALSE(context.VertScroll);
    EXPECT_TRUE(context.CacheImages);
    EXPECT_EQ(context.ActiveModes, 0x30u);
    EXPECT_EQ(context.ConCircleWidth, 200u);
    EXPECT_EQ(context.SelectableTypes, 127u);
    EXPECT_EQ(context.SelectedElem, selected.ElemID);
    EXPECT_EQ(context.SelectedType, Qvd_ns::ipaKey);
    EXPECT_EQ(context.DragDestElem, dragDest.ElemID);
    EXPECT_EQ(context.DragDestType, Qvd_ns::ipaDisplay);
    EXPECT_EQ(context.MovingUnit, moving.StartIdent);
    EXPECT_EQ(context.SelectedCmds, selection);
    EXPECT_EQ(context.Formatters->GetPenColor(custom), 0xff112233u);
}

TEST(TPaintCmdListContextTest, NothingIsSelectableWhilePanning)
{
    auto context = MakeEmptyContext();
    auto state = SteadyState();
    // The steady state allows 127, so the 0 below comes from panning alone.
    state.Panning = true;
    context.BeginPass(state, nullptr);
    EXPECT_EQ(context.SelectableTypes, 0u);
}

TEST(TPaintCmdListContextTest, WithoutSelectionThePassForgetsTheLastOne)
{
    const TPaintCmd cmd(Qvd_ns::ipaKey);
    auto context = MakeEmptyContext();
    // A leftover from an imagined earlier pass. The state carries no selection, so BeginPass()
    // must drop it.
    context.SelectedCmds.insert(&cmd);
    context.BeginPass(SteadyState(), nullptr);
    EXPECT_TRUE(context.SelectedCmds.empty());
    EXPECT_EQ(context.SelectedElem, TUnitItemIdent());
    // With nothing selected the type is that of the shared empty command, so callers can compare
    // against it without a null check.
    EXPECT_EQ(context.SelectedType, Qvd_ns::EmptyPaintCmd().IAType);
}

TEST(TQxmUPDataNodeTest, OnlyALinkedCommandAddsTheLinkedFlag)
{
    TPaintCmd stored(Qvd_ns::ipaKey);
    stored.ElemID = TUnitItemIdent(0, 3, 4);
    const TQxmUPDataNode plain(7, Qvd_ns::upnCurrentDrawing, stored);
    EXPECT_EQ(plain.Flags, Qvd_ns::upnCurrentDrawing);
    // The three-argument form links nothing and keeps the flags as given.
    EXPECT_EQ(plain.LinkedCmd, nullptr);
    EXPECT_FALSE(plain.IsLinked());
    EXPECT_EQ(plain.Index, 7);
    EXPECT_EQ(plain.Data, nullptr);
    EXPECT_EQ(plain.Cmd.ElemID, stored.ElemID);

    // Passing a linked command is enough; the constructor adds upnLinked itself.
    const TQxmUPDataNode linked(8, Qvd_ns::upnCurrentDrawing, stored, &stored);
    EXPECT_EQ(linked.Flags, Qvd_ns::upnCurrentDrawing | Qvd_ns::upnLinked);
    EXPECT_EQ(linked.LinkedCmd, &stored);
    // Cmd is a copy, while LinkedCmd points at the stored command. Later changes to the stored one
    // are therefore seen through LinkedCmd only.
    EXPECT_NE(&linked.Cmd, &stored);
}

TEST(TQxmUPDataNodeTest, ACopySharesTheHostsDataAndCopiesTheRest)
{
    TPaintCmd stored(Qvd_ns::ipaEncoder);
    stored.DrawOrder = 1003;
    int hostData = 0;
    TQxmUPDataNode node(2, Qvd_ns::upnHostSelected, stored, &stored);
    // The node just carries this pointer for its host, so a copy refers to the same object.
    node.Data = &hostData;
    const TQxmUPDataNode copy(node);
    EXPECT_EQ(copy.Data, &hostData);
    EXPECT_EQ(copy.LinkedCmd, &stored);
    EXPECT_EQ(copy.Index, 2);
    EXPECT_EQ(copy.Flags, Qvd_ns::upnHostSelected | Qvd_ns::upnLinked);
    EXPECT_EQ(copy.Cmd.DrawOrder, 1003);
    EXPECT_EQ(copy.Cmd.IAType, Qvd_ns::ipaEncoder);
}

}  // namespace
