/*
 * Page control that paints its own tabs and maps each tab index to the visible page it stands for.
 * DrawTab hands the work to OnDrawTab when it is set; otherwise it fills the tab and centres the
 * page caption in it.
 */
#include "controls/ExtPage.h"

UI_IMPLEMENT_CLASS(TExtPageControl)
void TExtPageControl::DefineClass(ui::TClassBuilder<TExtPageControl>&) {}

TExtPageControl::TExtPageControl(ui::TComponent* owner) : TPageControl(owner) {
    SetOwnerDraw(true);
}

ui::TTabSheet* TExtPageControl::PageOfTabIndex(int tabIndex) const {
    // Tab indexes count only the pages whose tab is visible.
    for (int i = 0, tab = 0; i < PageCount(); ++i) {
        if (!Pages(i)->TabVisible()) continue;
        if (tab++ == tabIndex) return Pages(i);
    }
    return nullptr;
}

void TExtPageControl::DrawTab(int tabIndex, const ui::TRect& rect, bool active) {
    if (OnDrawTab) {
        OnDrawTab(this, tabIndex, rect, active);
        return;
    }
    ui::TCanvas* canvas = Canvas();
    ui::TRect r = rect;
    ui::TFontStyles style = canvas->Font()->Style();
    if (active) {
        // The active tab is filled 2 pixels in from each side; inactive text is drawn 2 pixels
        // lower.
        r = ui::InflateRect(r, -2, -2);
        canvas->Font()->SetColor(ui::clCaptionText);
        canvas->Font()->SetStyle(style.Include(ui::fsBold));
        canvas->Brush()->SetColor(ui::clActiveCaption);
    } else {
        canvas->Font()->SetColor(ui::clInactiveCaptionText);
        canvas->Font()->SetStyle(style.Exclude(ui::fsBold));
        canvas->Brush()->SetColor(ui::clInactiveCaption);
    }
    canvas->Brush()->SetStyle(ui::bsSolid);
    canvas->FillRect(r);
    if (!active) r.Top += 2;
    // An index with no visible page leaves the tab filled but without text.
    if (ui::TTabSheet* page = PageOfTabIndex(tabIndex)) {
        canvas->Brush()->SetStyle(ui::bsClear);
        canvas->DrawText(r, page->Caption(), ui::DT_SINGLELINE | ui::DT_CENTER | ui::DT_VCENTER);
    }
}
