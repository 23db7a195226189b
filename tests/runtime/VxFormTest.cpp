// The base window: creation steps, the disabled image of one-glyph buttons, language files on
// showing, the one-time conversion, messages and message dialogs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ClientProfile.h"
#include "RuntimeTestUtil.h"
#include "platform/Machine.h"
#include "runtime/VxForm.h"
#include "support/TempMachine.h"
#include "ui/Buttons.h"
#include "ui/ScriptedDriver.h"
#include "ui/StdCtrls.h"
#include "ui/UIDriver.h"

// A window of the suite: a label, an edit, buttons of one and of two glyphs, a button without one.
class TfrmVxTest : public TVxForm {
    UI_CLASS(TfrmVxTest, TVxForm)
  public:
    // Every control is created through Add, and three of the four buttons get a glyph here. The
    // creation test can then see what the base window does to a one-glyph button, to a two-glyph
    // button and to a button without a glyph. The label's caption is GB2312 bytes (code page 936),
    // which the translation test later expects in Big5.
    explicit TfrmVxTest(ui::TComponent* owner) : TVxForm(owner) {
        lblName = Add<ui::TLabel>("lblName");
        lblName->SetCaption(plat::Utf8ToCodePage(936, "会计科目"));
        edName = Add<ui::TEdit>("edName");
        btnOne = Add<ui::TBitBtn>("btnOne");
        btnOne->SetGlyph(Glyph(4).get());
        btnTwo = Add<ui::TBitBtn>("btnTwo");
        btnTwo->SetGlyph(Glyph(8).get());
        sbOne = Add<ui::TSpeedButton>("sbOne");
        sbOne->SetGlyph(Glyph(4).get());
        btnNone = Add<ui::TBitBtn>("btnNone");
    }
    // A 4-high glyph of the given width: white with one black pixel, olive in the bottom-left corner.
    static std::unique_ptr<ui::TBitmap> Glyph(int width) {
        // Width 4 gives one square glyph; width 8 is twice the height, the shape of a glyph that
        // already holds two images. The black pixel at (1,1) shows up at x = 5 in the right half
        // once a disabled image is added.
        auto glyph = std::make_unique<ui::TBitmap>();
        glyph->SetSize(width, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < width; ++x)
                glyph->SetPixel(x, y, ui::clWhite);
        glyph->SetPixel(1, 1, ui::clBlack);
        glyph->SetPixel(0, 3, ui::clOlive);
        return glyph;
    }
    template <class T>
    T* Add(const char* name) {
        // Passes the form as owner and sets it as parent. The name set here is the one a language
        // file element such as lblName refers to.
        auto* c = new T(this);
        c->SetName(name);
        c->SetParent(this);
        return c;
    }
    ui::TLabel* lblName;
    ui::TEdit* edName;
    ui::TBitBtn* btnOne;
    ui::TBitBtn* btnTwo;
    ui::TSpeedButton* sbOne;
    ui::TBitBtn* btnNone;
};
UI_IMPLEMENT_CLASS(TfrmVxTest)
void TfrmVxTest::DefineClass(ui::TClassBuilder<TfrmVxTest>&) {}

namespace {

std::string Gb(std::string_view utf8) {
    return plat::Utf8ToCodePage(936, utf8);
}
std::string Big5(std::string_view utf8) {
    return plat::Utf8ToCodePage(950, utf8);
}

const std::string kChs = "C:\\KRV\\Client\\MultiLanguage\\CHS\\";
const std::string kCht = "C:\\KRV\\Client\\MultiLanguage\\CHT\\";

class VxForm : public ::testing::Test {
  protected:
    // Writes the client profile into the temporary machine: the screen's code page as text, the
    // machine's code page (acp) as a number, and whether the conversion library is there. Tests
    // call it before Create, and a test may call it again on the same machine.
    void Install(const std::string& uiCodePage, unsigned acp, bool withLibrary = true) {
        runtimetest::InstallClientProfile(machine_, uiCodePage, acp, withLibrary);
    }
    std::unique_ptr<TfrmVxTest> Create() {
        // Created without an owner, so the returned pointer alone decides the form's lifetime.
        // Each call gives a new form that reads the profile installed at that moment.
        return std::unique_ptr<TfrmVxTest>(ui::Create<TfrmVxTest>(nullptr));
    }

    testsupport::TempMachine machine_;
};

TEST(VxFormGlyph, DisabledImagePixelByPixel) {
    // T, W and K are the colours the pixel table below uses; T is the one that must come out as
    // the pair's transparent colour.
    const ui::TColor T = ui::clOlive, W = ui::clWhite, K = ui::clBlack;
    const auto L = static_cast<ui::TColor>(0xC0C0C0);  // light: 576
    const auto D = static_cast<ui::TColor>(0x7F7F7F);  // dark: 381
    const auto M = static_cast<ui::TColor>(0x808080);  // light: exactly 384
    const std::vector<std::vector<ui::TColor>> pixels = {
        {W, K, W, W},
        {W, W, L, W},  // (1,1) is white with no transparent neighbour
        {T, W, W, M},  // (1,2) is white next to the transparent colour
        {T, T, W, D},
    };
    // Filled from the table indexed [y][x], so each row of the table is one row of the image.
    ui::TBitmap glyph;
    glyph.SetSize(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            glyph.SetPixel(x, y, pixels[static_cast<size_t>(y)][static_cast<size_t>(x)]);

    // The result is twice as wide: the left half repeats the glyph and the right half is the
    // disabled image, as the checks below read it.
    const std::unique_ptr<ui::TBitmap> pair = CreateGlyphWithDisabledImage(glyph);
    ASSERT_EQ(pair->Width(), 8);
    ASSERT_EQ(pair->Height(), 4);
    // Marked: the black and the dark grey pixel, and the light pixels touching the transparent
    // colour: (1,0), (0,1), (1,2), (2,3), (3,3). Highlight one pixel right and down of each, shadow over.
    const ui::TColor F = ui::ColorToRGB(ui::clBtnFace), H = ui::ColorToRGB(ui::clBtnHighlight),
                     S = ui::ColorToRGB(ui::clBtnShadow);
    // Worked through: (1,0) gives shadow there and highlight at (2,1). (0,1)'s highlight would
    // land on (1,2), which is marked itself, so shadow wins; (1,2)'s would land on (2,3), also
    // marked; (3,3)'s falls outside. Only (2,1) keeps a highlight. Every unmarked pixel is button
    // face, L and M included, so a sum of 384 counts as light and 381 as dark.
    const std::vector<std::vector<ui::TColor>> disabled = {
        {F, S, F, F},
        {S, F, H, F},
        {F, S, F, F},
        {F, F, S, S},
    };
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(pair->Pixel(x, y), pixels[static_cast<size_t>(y)][static_cast<size_t>(x)])
                << x << "," << y;
            EXPECT_EQ(pair->Pixel(4 + x, y), disabled[static_cast<size_t>(y)][static_cast<size_t>(x)])
                << "disabled " << x << "," << y;
        }
    }
    // The pair keeps the glyph's olive as its transparent colour.
    EXPECT_EQ(pair->TransparentColor(), T);
}

TEST_F(VxForm, CreationGivesOneGlyphButtonsTheirDisabledImage) {
    // Screen and machine both use code page 936.
    Install("936", 936);
    const auto form = Create();
    ASSERT_NE(form->VxConverter, nullptr);
    ASSERT_NE(form->LangController, nullptr);
    EXPECT_FALSE(form->LangController->Active());
    EXPECT_EQ(form->VxConverter->DesignType(), dtClient);
    // The creation defaults of the base window: key preview on, centred on the screen, 400 by 191.
    EXPECT_TRUE(form->KeyPreview());
    EXPECT_EQ(form->Position(), ui::poScreenCenter);
    EXPECT_EQ(form->Width(), 400);
    EXPECT_EQ(form->Height(), 191);

    // btnOne's 4-wide glyph becomes the 8-wide pair, and pixel (5,1) is the disabled copy of the
    // black pixel at (1,1), drawn in shadow.
    for (ui::TBitBtn* one : {form->btnOne}) {
        EXPECT_EQ(one->NumGlyphs(), 2);
        EXPECT_EQ(one->Glyph()->Width(), 8);
        EXPECT_EQ(one->Glyph()->Pixel(5, 1), ui::ColorToRGB(ui::clBtnShadow));
    }
    // The speed button is treated like the bit button.
    EXPECT_EQ(form->sbOne->NumGlyphs(), 2);
    EXPECT_EQ(form->sbOne->Glyph()->Width(), 8);
    // Two glyphs already: unchanged. No glyph: nothing to add.
    EXPECT_EQ(form->btnTwo->NumGlyphs(), 2);
    EXPECT_EQ(form->btnTwo->Glyph()->Width(), 8);
    // For btnTwo, (5,1) is still the glyph's own white pixel, so nothing was drawn over it.
    EXPECT_EQ(form->btnTwo->Glyph()->Pixel(5, 1), ui::clWhite);
    EXPECT_EQ(form->btnNone->NumGlyphs(), 1);
    EXPECT_TRUE(form->btnNone->Glyph()->Empty());
}

TEST_F(VxForm, TheEnglishScreenShowsTahoma) {
    struct Case {
        const char* uiCodePage;
        bool tahoma;
    };
    // Only the English screen (437) switches the fonts to Tahoma. The charset then follows the
    // machine's 936 as GB2312.
    for (const Case& c : {Case{"437", true}, Case{"936", false}, Case{"950", false}}) {
        SCOPED_TRACE(c.uiCodePage);
        Install(c.uiCodePage, 936);
        const auto form = Create();
        for (const ui::TControl* control :
             {static_cast<ui::TControl*>(form->lblName), static_cast<ui::TControl*>(form->edName)}) {
            // Label and edit are checked alike, so the change reaches both kinds of control.
            EXPECT_EQ(control->Font()->Name() == "Tahoma", c.tahoma) << control->Name();
            if (c.tahoma) {
                EXPECT_EQ(control->Font()->Charset(), ui::GB2312_CHARSET);
            }
        }
    }
}

TEST_F(VxForm, AMissingLibraryFailsTheCreationOnlyWhenConversionIsNeeded) {
    // A Big5 screen on a GB2312 machine needs the conversion, so without the library the creation
    // throws with this message.
    Install("950", 936, false);
    try {
        Create();
        // Reached only if Create returned instead of throwing.
        FAIL() << "created without the library";
    } catch (const plat::Exception& e) {
        EXPECT_EQ(e.Message(), "Load Library Vxlanguage.dll Error!");
    }
    // Still no library, but screen and machine agree, so the form is created.
    Install("936", 936, false);
    EXPECT_NE(Create(), nullptr);
}

TEST_F(VxForm, TranslateWindowConvertsOnce) {
    // A 950 screen on a 936 machine: the label's GB2312 caption has to be converted.
    Install("950", 936);
    const auto form = Create();
    // Creating the form does not convert; TranslateWindow does and sets Translated.
    EXPECT_FALSE(form->Translated());
    form->TranslateWindow();
    EXPECT_TRUE(form->Translated());
    // The same four characters, now in traditional form as Big5 bytes.
    EXPECT_EQ(form->lblName->Caption(), Big5("會計科目"));
    form->lblName->SetCaption(Big5("會計科目"));
    // A second conversion would take the Big5 text for GB2312.
    form->TranslateWindow();
    EXPECT_EQ(form->lblName->Caption(), Big5("會計科目"));
}

TEST_F(VxForm, ShowingAppliesTheLanguageFilesOfTheClassChain) {
    Install("936", 936);
    // One language file per class of the chain in the CHS folder. The base file sets the window
    // caption and the label's caption and hint; the derived file only the label's caption.
    machine_.WriteFile(kChs + "TVxForm.Lng",
                       "<TVxForm Caption=\"base\"><lblName Caption=\"base label\" "
                       "Hint=\"base hint\"/></TVxForm>");
    machine_.WriteFile(kChs + "TfrmVxTest.Lng", "<R><lblName Caption=\"test label\"/></R>");
    const auto form = Create();
    EXPECT_EQ(form->lblName->Caption(), Gb("会计科目")) << "applied before showing";
    form->Show();
    // After Show, the derived file's label caption wins while the base hint stays, so the base
    // file is applied first and the derived one over it.
    EXPECT_EQ(form->Caption(), "base");
    EXPECT_EQ(form->lblName->Caption(), "test label");
    EXPECT_EQ(form->lblName->Hint(), "base hint");
    form->Hide();

    // The derived files only.
    const auto other = Create();
    // The second form was never shown. After the call its caption comes from TfrmVxTest.Lng, and
    // its hint stays empty because nothing from TVxForm.Lng reached it.
    other->ApplyDerivedLanguage(other.get(), true);
    EXPECT_EQ(other->lblName->Caption(), "test label");
    EXPECT_EQ(other->lblName->Hint(), "");
}

TEST_F(VxForm, LanguageMessagesAndTheirDefaults) {
    // Big5 screen on a GB2312 machine; the file sits in the CHT folder and declares Big5 as its
    // encoding.
    Install("950", 936);
    machine_.WriteFile(kCht + "TfrmBaseGene.Lng",
                       "<?xml version=\"1.0\" encoding=\"Big5\"?><R><sFound Msg=\"" + Big5("找到") +
                           "\"/><sNoMsg Text=\"x\"/></R>");
    const auto form = Create();
    struct Case {
        const char* key;
        bool convertDefault;
        std::string expected;
    };
    // The machine is GB2312: a text read from the Big5 file comes in the machine's code page.
    for (const Case& c :
         {Case{"sFound", true, Gb("找到")}, Case{"sNoMsg", true, Big5("項目名稱為空")},
          Case{"sMissing", true, Big5("項目名稱為空")}, Case{"sMissing", false, Gb("项目名称为空")}}) {
        std::string text = "unchanged";
        // text starts as "unchanged", so every case shows it is overwritten, and the default is
        // given in GB2312. sFound has a Msg attribute and comes back as GB2312 bytes. sNoMsg has
        // no Msg and falls back to the default like a missing key. With convertDefault the default
        // turns into Big5; without it, it is returned as given.
        form->GetLangMessage("TfrmBaseGene", c.key, text, c.convertDefault, Gb("项目名称为空"));
        EXPECT_EQ(text, c.expected) << c.key << " " << c.convertDefault;
    }
}

TEST_F(VxForm, CodeMessageDlgShowsInTheWindowsCaption) {
    Install("936", 936);
    const auto form = Create();
    form->SetCaption(Gb("试算平衡表"));
    // Cleared so that the only entry after the call is this dialog's.
    ui::ClearDialogLog();
    ui::TScriptedDriver driver;
    // The scripted driver answers the next message box by clicking OK, so the call returns mrOk
    // without a user.
    driver.WhenMessage().Click("OK");
    EXPECT_EQ(form->CodeMessageDlg(Gb("完成"), ui::mtInformation, {ui::mbOK}), ui::mrOk);
    ASSERT_EQ(ui::DialogLog().size(), 1u);
    EXPECT_EQ(ui::DialogLog()[0].Caption, Gb("试算平衡表"));
    // The text arrives with six spaces appended.
    EXPECT_EQ(ui::DialogLog()[0].Text, Gb("完成") + "      ");
}

}  // namespace
