// TfrmBaseOpt: the hours-and-minutes cycle of the Traditional edition -- the fourth choice of the
// cycle group ("時分") with its panel of hours and minutes, their leave rules and the cycle's text.
#include <cstdio>
#include <string>

#include "controls/VxRadioButton.h"
#include "controls/VxSpin.h"
#include "options/BaseOpt.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"

namespace {

// Where the panel of hours and minutes stands in the cycle group.
constexpr int kHourMinLeft = 76;
constexpr int kHourMinTop = 12;

// The whole number a spin edit reads, or -1 when it does not read as one.
int ReadNumber(const TVxSpinEdit* edit) {
    return plat::StrToIntDef(plat::Trim(edit->Text()), -1);
}

}  // namespace

void TfrmBaseOpt::CreateHourMinCycle() {
    using namespace plat::literals;
    // The choice takes the place of the every-X-hours choice.
    rdoHourMin = new TVxRadioButton(this);
    rdoHourMin->SetName("rdoHourMin");
    rdoHourMin->SetParent(gbCycleStyle);
    rdoHourMin->SetBounds(rbEveryHour->Left(), rbEveryHour->Top(), rbEveryHour->Width(),
                          rbEveryHour->Height());
    rdoHourMin->SetCaption("時分"_pt);
    rdoHourMin->OnClick = ui::TNotifyEvent::Of<&TfrmBaseOpt::rdoHourMinClick>(this);
    rbEveryHour->SetVisible(false);

    pnHourMin = new ui::TPanel(this);
    pnHourMin->SetName("pnHourMin");
    pnHourMin->SetParent(gbCycleStyle);
    pnHourMin->SetBevelOuter(ui::bvNone);
    pnHourMin->SetCaption("");
    pnHourMin->SetBounds(kHourMinLeft, kHourMinTop, 200, 26);
    pnHourMin->SetVisible(false);
    auto label = [this](const std::string& caption, int left) {
        auto* l = new ui::TLabel(this);
        l->SetParent(pnHourMin);
        l->SetCaption(caption);
        l->SetLeft(left);
        l->SetTop(6);
    };
    auto spin = [this](const char* name, int left, int maxValue) {
        auto* e = new TVxSpinEdit(this);
        e->SetName(name);
        e->SetParent(pnHourMin);
        e->SetBounds(left, 2, 45, 21);
        e->SetMaxLength(2);
        e->SetMinValue(0);
        e->SetMaxValue(maxValue);
        e->SetValue(0);
        return e;
    };
    label("每"_pt, 4);
    meHour = spin("meHour", 22, 23);
    label("時"_pt, 70);
    meMin = spin("meMin", 88, 59);
    label("分"_pt, 136);
    meHour->OnExit = ui::TNotifyEvent::Of<&TfrmBaseOpt::meHourExit>(this);
    meMin->OnExit = ui::TNotifyEvent::Of<&TfrmBaseOpt::meMinExit>(this);
}

bool TfrmBaseOpt::HourMinCycle() const {
    return rdoHourMin && rdoHourMin->Checked();
}

void TfrmBaseOpt::rdoHourMinClick(ui::TObject*) {
    ShowCyclePanel(pnHourMin);
    CycleRequired = "meHour,meMin,meStartDate";
    UpdateCycleRequired();
}

// A cycle of no time at all is not a cycle: leaving either box with both at 0 (or unreadable) gives
// 0 hours or 30 minutes.
void TfrmBaseOpt::meHourExit(ui::TObject*) {
    if (ReadNumber(meHour) <= 0 && ReadNumber(meMin) <= 0) meHour->SetText("0");
}

void TfrmBaseOpt::meMinExit(ui::TObject*) {
    if (ReadNumber(meHour) <= 0 && ReadNumber(meMin) <= 0) meMin->SetText("30");
}

std::string TfrmBaseOpt::HourMinText() const {
    char text[16];
    std::snprintf(text, sizeof text, "%.2d%.2d", ReadNumber(meHour) < 0 ? 0 : ReadNumber(meHour),
                  ReadNumber(meMin) < 0 ? 0 : ReadNumber(meMin));
    return text;
}
