/*
 * Holds the table of the product's editors with the documentation records behind it, and enters
 * the table's rows into the editor factory. Each row ties a type name, an alias and a class id to
 * a create function and a documentation function. Registration hands over pointers to these
 * functions; the local documentation records are built when their function is first called, and
 * later calls return the same ones. The records point into one another and into static arrays, so
 * none of them may move while in use.
 */
#include "ProductEditors.h"

#include <Components/QXMObjectEditor/Qt/Editors/ClassDocInfo.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorGroup.h>
#include <Components/QXMQVControls/Editors/QXMEditAudioLink.h>
#include <Components/QXMQVControls/Editors/QXMEditAudioLinkMulti.h>
#include <Components/QXMQVControls/Editors/QXMEditColors.h>
#include <Components/QXMQVControls/Editors/QXMEditEncoderFunctions.h>
#include <Components/QXMQVControls/Editors/QXMEditKeyColors.h>
#include <Components/QXMQVControls/Editors/QXMEditKeyPreview.h>
#include <Components/QXMQVControls/Editors/QXMEditKeys.h>
#include <Components/QXMQVControls/Editors/QXMEditLogicIDs.h>
#include <Components/QXMQVControls/Editors/QXMEditPotID.h>
#include <Components/QXMQVControls/Editors/QXMEditTFTPreview.h>

#include <array>

namespace Qxm_ctrls {

namespace {

// Used where data takes a comma-separated list; the other classes with a type list use
// ClassDocSupportedTypesText.
constexpr const char16_t* ListOfTypesText =
    u"Eine Liste (kommasepariert) mit folgenden Typen werden unterstützt";
// Goes with an empty list: each record that carries this text has no children.
constexpr const char16_t* NotSupportedText = u"Zur Zeit nicht unterstützt";

// Makes a leaf record: the 0 and the null pointer say that no further records hang below it.
constexpr TQXMClassDocInfo Option(const char16_t* name, const char16_t* text)
{
    return {name, text, 0, nullptr};
}

// The single type constants are copied into a static array by each function that names them, since
// a record finds its children through a pointer and a count.
constexpr TQXMClassDocInfo AudioIDType{u"QV5_AUDIOID",
                                       u"Property vom typ [QV5_AUDIOID] (@ref SpecialTypes)"};
constexpr TQXMClassDocInfo LogicIDType{u"QV5_LOGICID",
                                       u"Property vom typ [QV5_LOGICID] (@ref SpecialTypes)"};
constexpr TQXMClassDocInfo ColorType{u"QV5_COLOR",
                                     u"Propertyvom typ [QV5_COLOR] (@ref XMLClassTypes)"};
constexpr TQXMClassDocInfo KeyLabelType{u"QV5_KEYLABEL",
                                        u"Property vom typ [QV5_KEYLABEL] (@ref StringTypes)"};
// These four already form an array, so PotLinkDoc points at it directly and its data record counts
// 4 children.
constexpr std::array PotIDTypes{
    TQXMClassDocInfo{u"QV5_POT_CONTROLLABLE",
                     u"Property vom typ [QV5_POT_CONTROLLABLE] (@ref UserdefinedTypes)"},
    TQXMClassDocInfo{u"QV5_ENCODER", u"Property vom typ [QV5_ENCODER] (@ref UserdefinedTypes)"},
    TQXMClassDocInfo{u"QV5_OB_ENCODER",
                     u"Property vom typ [QV5_OB_ENCODER] (@ref UserdefinedTypes)"},
    TQXMClassDocInfo{u"QV5_POTENTIOMETER",
                     u"Property vom typ [QV5_POTENTIOMETER] (@ref UserdefinedTypes)"},
};

constexpr TQXMClassDocInfo PickPropertyOption = Option(u"PickProperty", u"Siehe ...");
// The KeyColorList and ConditionalLabelList trees both point at these two records; static storage
// keeps them valid as long as the trees.
constexpr std::array KeyColorOptions{
    Option(u"EnableAddRemove",
           u"En-/Disable Buttons at right side (Add, Remove, Up/Down Priority)"),
    Option(u"EnableLogic", u"En-/Disable Button at the right side (Select...)"),
};

/// The records of one editor class: the root, its six children and the lists they point into.
/// Made on the first documentation request of the class and kept to the end of the program.
struct TProductDocTree
{
    // The records keep the addresses behind dataTypes and options, not copies, so both arrays must
    // outlive the tree; the callers meet this with static arrays. The order of the children is
    // fixed: data and options first, then four leaves that only refer to the base description. For
    // LogicLink, data and options count 1 child each and Root counts 6.
    TProductDocTree(const char16_t* alias,
                    const char16_t* description,
                    const char16_t* dataText,
                    std::span<const TQXMClassDocInfo> dataTypes,
                    const char16_t* optionsText,
                    std::span<const TQXMClassDocInfo> options)
        : Children{Record(u"data", dataText, dataTypes),
                   Record(u"options", optionsText, options),
                   Option(u"enabled", ClassDocSeeBaseText),
                   Option(u"visible", ClassDocSeeBaseText),
                   Option(u"align", ClassDocSeeBaseText),
                   Option(u"margins", ClassDocSeeBaseText)}
        , Root{alias, description, static_cast<std::int32_t>(Children.size()), Children.data()}
    {}
    // A copy's Root would still point into the Children of its source, so copying is ruled out. As
    // no move operations are declared, moving is ruled out with it.
    TProductDocTree(const TProductDocTree&) = delete;
    TProductDocTree& operator=(const TProductDocTree&) = delete;

    // An empty span gives a count of 0 and a null pointer, just as Option does, so a leaf looks
    // the same however it was made.
    static TQXMClassDocInfo
    Record(const char16_t* name, const char16_t* text, std::span<const TQXMClassDocInfo> list)
    {
        return {name, text, static_cast<std::int32_t>(list.size()),
                list.empty() ? nullptr : list.data()};
    }

    // Declared before Root because members are initialised in declaration order and Root takes the
    // size and address of this array.
    std::array<TQXMClassDocInfo, 6> Children;
    TQXMClassDocInfo Root;
};

// Builds its records in function-local statics, the pattern of the documentation functions below:
// the first call makes them, once even if threads race, and later calls return the same address.
// The arrays stand before the tree because the tree points into them.
const TQXMClassDocInfo* LogicLinkDoc()
{
    static const std::array types{LogicIDType};
    static const std::array options{PickPropertyOption};
    static const TProductDocTree tree(
        u"LogicLink",
        u"Control um die mit \"data\" angegebenen LogicID zu editieren. Mit dem Button "
        u"\"Select..\" werden alle zuweisbaren LogicIDs im LogicTree eingeblendet.",
        ClassDocSupportedTypesText, types, ClassDocSupportedOptionsText, options);
    return &tree.Root;
}

// Shares the id type with LogicLink but passes no options, so its options record is a leaf while
// the one of LogicLink counts 1 child.
const TQXMClassDocInfo* LogicLinkMultiDoc()
{
    static const std::array types{LogicIDType};
    static const TProductDocTree tree(
        u"LogicLinkMulti",
        u"Control um die mit \"data\" angegebenen LogicIDs mit dem Control \"LogicLink\" zu "
        u"editieren.",
        ListOfTypesText, types, NotSupportedText, {});
    return &tree.Root;
}

// The option array holds a record that no other tree uses, so it is made here and not at namespace
// level.
const TQXMClassDocInfo* ColorListDoc()
{
    static const std::array types{ColorType};
    static const std::array options{
        Option(u"EnableFlash", u"Ein-/Ausblenden der Blink-Option für eine Farbe.")};
    static const TProductDocTree tree(
        u"ColorList",
        u"Control um jeden ItemID aus \"data\" eine Farbe zuzuordnen. Die verfügbaren "
        u"(\"SupportedColors\") Farben ergeben sich aus dem Kontext.",
        ClassDocSupportedTypesText, types, ClassDocSupportedOptionsText, options);
    return &tree.Root;
}

// PickProperty is copied in beside the phase option, so the options record counts 2 children that
// lie next to each other.
const TQXMClassDocInfo* AudioLinkDoc()
{
    static const std::array types{AudioIDType};
    static const std::array options{
        PickPropertyOption,
        Option(u"EnablePhase", u"Blendet eine CheckBox für das setzen des Phasen Bits ein.")};
    static const TProductDocTree tree(
        u"AudioLink",
        u"Control um die mit data angegebenen AudioID zu editieren.<br></br>Mit dem Button "
        u"Select.. werden alle zuweisbaren AudioIDs im AudioTree eingeblendet.",
        ClassDocSupportedTypesText, types, ClassDocSupportedOptionsText, options);
    return &tree.Root;
}

const TQXMClassDocInfo* AudioLinkMultiDoc()
{
    static const std::array types{AudioIDType};
    static const TProductDocTree tree(
        u"AudioLinkMulti",
        u"Control um die mit \"data\" angegebenen AudioIDs mit dem Control \"AudioLink\" zu "
        u"editieren.",
        ListOfTypesText, types, NotSupportedText, {});
    return &tree.Root;
}

// A single record instead of a TProductDocTree: code that walks the records finds a count of 0 and
// a null list here, not the six children of the other trees, and must check the count before it
// looks for data or options.
const TQXMClassDocInfo* KeyEditDoc()
{
    static const TQXMClassDocInfo root{u"KeyEdit", u"", 0, nullptr};
    return &root;
}

// Only the type array is local; the options come from the namespace-level KeyColorOptions and are
// not copied.
const TQXMClassDocInfo* KeyColorListDoc()
{
    static const std::array types{ColorType};
    static const TProductDocTree tree(
        u"KeyColorList",
        u"Control zu Hinzufügen oder Entfernen von zusätzlichen Farben in Abhängigkeit zu deren "
        u"zugerdneten Logic Sourcen und/oder das Ändern deren Prioritäten. Unterstützt "
        u"Drag&Drop für LogicSource und Prioritätsänderung (TODO)",
        ListOfTypesText, types, ClassDocSupportedOptionsText, KeyColorOptions);
    return &tree.Root;
}

// Points at the same KeyColorOptions as KeyColorListDoc, so a changed option text shows in both
// trees.
const TQXMClassDocInfo* ConditionalLabelListDoc()
{
    static const std::array types{KeyLabelType};
    static const TProductDocTree tree(
        u"ConditionalLabelList",
        u"Control zu Hinzufügen oder Entfernen von Conditional Labels (Label und Logic "
        u"Source), oder zum Ändern deren Priorität. Unterstützt Drag&Drop für LogicSource und "
        u"Prioritätsänerung (TODO)",
        ClassDocSupportedTypesText, types, ClassDocSupportedOptionsText, KeyColorOptions);
    return &tree.Root;
}

// Both lists are empty, so data and options become leaves, yet Root still counts its six children.
const TQXMClassDocInfo* EncoderFctnSetDoc()
{
    static const TProductDocTree tree(u"EncoderFctnSet", u"Control .", NotSupportedText, {},
                                      NotSupportedText, {});
    return &tree.Root;
}

// The types come straight from PotIDTypes, which lives as long as the program; only the options
// need a local static array.
const TQXMClassDocInfo* PotLinkDoc()
{
    static const std::array options{PickPropertyOption};
    static const TProductDocTree tree(
        u"PotLink",
        u"Control um die mit \"data\" angegebenen ItemID zu editieren. Mit dem Button "
        u"\"Select..\" werden alle zuweisbaren PotIDs im PotTree eingeblendet.",
        ClassDocSupportedTypesText, PotIDTypes, ClassDocSupportedOptionsText, options);
    return &tree.Root;
}

// With two empty spans there are no arrays to keep alive, and the tree is the only static needed.
const TQXMClassDocInfo* KeyPreviewDoc()
{
    static const TProductDocTree tree(
        u"KeyPreview", u"Control um eine Taste inklusive Beschriftung zu visualisiseren.",
        NotSupportedText, {}, NotSupportedText, {});
    return &tree.Root;
}

const TQXMClassDocInfo* TFTPreviewDoc()
{
    static const TProductDocTree tree(u"TFTPreview",
                                      u"Control um einen TFT View zu visualisiseren.",
                                      NotSupportedText, {}, NotSupportedText, {});
    return &tree.Root;
}

// Each class names its create function in its row as it lands; keep this one table.
constexpr TProductEditorRow ProductEditorTable[] = {
    {u"ED_LogicLink", u"LogicLink", TQXMEdit_LogicLink::ClassID, &TQXMEdit_LogicLink::CreateEditor,
     &LogicLinkDoc},
    {u"ED_LogicLinkMulti", u"LogicLinkMulti", TQXMEdit_LogicLinkMulti::ClassID,
     &TQXMEdit_LogicLinkMulti::CreateEditor, &LogicLinkMultiDoc},
    {u"ED_ColorList", u"ColorList", TQXMEdit_Colors::ClassID, &TQXMEdit_Colors::CreateEditor,
     &ColorListDoc},
    {u"ED_AudioLink", u"AudioLink", TQXMEdit_AudioLink::ClassID, &TQXMEdit_AudioLink::CreateEditor,
     &AudioLinkDoc},
    {u"ED_AudioLinkMulti", u"AudioLinkMulti", TQXMEdit_AudioLinkMulti::ClassID,
     &TQXMEdit_AudioLinkMulti::CreateEditor, &AudioLinkMultiDoc},
    {u"ED_Keys", u"KeyEdit", TQXMEdit_Keys::ClassID, &TQXMEdit_Keys::CreateEditor, &KeyEditDoc},
    {u"ED_KeyColors", u"KeyColorList", TQXMEdit_KeyColors::ClassID,
     &TQXMEdit_KeyColors::CreateEditor, &KeyColorListDoc},
    {u"ED_KeyLabels", u"ConditionalLabelList", TQXMEdit_KeyLabels::ClassID,
     &TQXMEdit_KeyLabels::CreateEditor, &ConditionalLabelListDoc},
    {u"ED_EncoderFunctions", u"EncoderFctnSet", TQXMEdit_EncoderFunctions::ClassID,
     &TQXMEdit_EncoderFunctions::CreateEditor, &EncoderFctnSetDoc},
    {u"ED_PotLink", u"PotLink", TQXMEdit_PotLink::ClassID, &TQXMEdit_PotLink::CreateEditor,
     &PotLinkDoc},
    {u"ED_Group",
     u"EDGroup",
     {0x79FDC5F4, 0x889E, 0x4B7E, {0x8F, 0x4A, 0x56, 0xF3, 0x83, 0x2A, 0xF6, 0x09}},
     &TQXMEdit_EDGroup::CreateEditor,
     &TQXMEdit_EDGroup::GetClassDocInfo},
    {u"ED_KeyPreview", u"KeyPreview", TQXMEdit_KeyPreview::ClassID,
     &TQXMEdit_KeyPreview::CreateEditor, &KeyPreviewDoc},
    {u"ED_TFTPreview", u"TFTPreview", TQXMEdit_TFTPreview::ClassID,
     &TQXMEdit_TFTPreview::CreateEditor, &TFTPreviewDoc},
};

}  // namespace

// The span views the static table without copying it, so it stays valid for the whole run and its
// order is that of the registration.
std::span<const TProductEditorRow> ProductEditorRows()
{
    return ProductEditorTable;
}

std::size_t RegisterEditorRows(std::span<const TProductEditorRow> rows)
{
    std::size_t registered = 0;
    // Taken by reference so that &row.ClassID is an address in the caller's table; a copy of the
    // row would die with each pass of the loop.
    for (const TProductEditorRow& row : rows) {
        // The result affects only the count. If one of three ids is already known, all three
        // aliases are still passed on and the answer is 2.
        if (RegisterEditorType(&row.ClassID, {row.CreateFunc, row.DocFunc, row.TypeName}))
            ++registered;
        RegisterEditorAlias(row.Alias, &row.ClassID);
    }
    return registered;
}

void RegisterProductEditors()
{
    RegisterEditorRows(ProductEditorTable);
}

}  // namespace Qxm_ctrls
