/*
 * Holds a single set of constant texts behind a function-local static; the pointer TFTTexts
 * returns is valid only from InitTFTTexts to DeinitTFTTexts.
 */
#include <QXMQVData/Tft/TFTTexts.h>

#include <memory>

namespace Qvd_ns {

namespace {

std::unique_ptr<TTFTTexts>& Texts()
{
    static std::unique_ptr<TTFTTexts> texts;
    return texts;
}

}  // namespace

void InitTFTTexts()
{
    std::unique_ptr<TTFTTexts>& texts = Texts();
    // A repeated call keeps the existing object, so pointers handed out earlier stay valid.
    if (texts)
        return;
    texts = std::make_unique<TTFTTexts>(TTFTTexts{
        {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"},
        u"No TFT View selected. Please add or select one using the list control on the left "
        u"side.",
        u"This TFT View is empty. Drag elements from the List on the right side and place them "
        u"here."});
}

void DeinitTFTTexts()
{
    Texts().reset();
}

const TTFTTexts* TFTTexts()
{
    return Texts().get();
}

}  // namespace Qvd_ns
