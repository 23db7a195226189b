// The rows of the feature matrix that the trial-balance window does not show through the host: its
// definitions carry no one-picture glyph and the demo suite names every product classification
// scheme. These tests are compiled once per edition against the edition's libraries (kBuildEdition
// is the edition under test) and check the row's column for it.
#include <gtest/gtest.h>

#include <memory>

#include "condition/BaseGene.h"
#include "platform/BuildEdition.h"
#include "platform/CodePage.h"
#include "platform/ProgramText.h"
#include "runtime/VxForm.h"
#include "support/TempMachine.h"
#include "ui/Buttons.h"
#include "ui/Graphics.h"

// A window of the suite with one button of one glyph.
class TfrmEditionGlyph : public TVxForm {
    UI_CLASS(TfrmEditionGlyph, TVxForm)
  public:
    explicit TfrmEditionGlyph(ui::TComponent* owner) : TVxForm(owner) {
        btnOne = new ui::TBitBtn(this);
        btnOne->SetName("btnOne");
        btnOne->SetParent(this);
        ui::TBitmap glyph;
        glyph.SetSize(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                glyph.SetPixel(x, y, x == y ? ui::clBlack : ui::clWhite);
        btnOne->SetGlyph(&glyph);
    }
    ui::TBitBtn* btnOne;
};
UI_IMPLEMENT_CLASS(TfrmEditionGlyph)
void TfrmEditionGlyph::DefineClass(ui::TClassBuilder<TfrmEditionGlyph>&) {}

namespace {

template <class T>
T ByEdition(T current, T classic, T traditional) {
    return kBuildEdition == beCurrent ? current : kBuildEdition == beClassic ? classic : traditional;
}

TEST(EditionUnitRow, GeneratedDisabledImageOfOnePictureButtons) {
    testsupport::TempMachine machine;
    const std::unique_ptr<TfrmEditionGlyph> form(ui::Create<TfrmEditionGlyph>(nullptr));
    EXPECT_EQ(form->btnOne->NumGlyphs(), ByEdition(2, 1, 1));
    EXPECT_EQ(form->btnOne->Glyph()->Width(), ByEdition(8, 4, 4));
}

TEST(EditionUnitRow, DefaultTextsForEmptyProductCategoryParameters) {
    testsupport::TempMachine machine;
    const std::unique_ptr<TfrmBaseGene> window(ui::Create<TfrmBaseGene>(nullptr));
    const std::string named = plat::Utf8ToCodePage(plat::ProgramCodePage(), "商品分类方式二");
    // The suite gave no caption for SYS008.
    EXPECT_EQ(window->GetSysParam("SYS008"), ByEdition(named, std::string(), std::string()));
}

}  // namespace
