// The tab set: a row of tabs without pages.
#pragma once

#include "ui/StdCtrls.h"

namespace ui {

enum TTabSetStyle { tsStandard, tsOwnerDraw };
UI_DECLARE_TYPEINFO(TTabSetStyle);

using TTabChangeEvent = TEvent<void(TObject* Sender, int NewTab, bool& AllowChange)>;
using TDrawTabSetEvent =
    TEvent<void(TObject* Sender, TCanvas* TabCanvas, const TRect& R, int Index, bool Selected)>;
using TMeasureTabEvent = TEvent<void(TObject* Sender, int Index, int& TabWidth)>;

// Tabs from a list of strings. Every change of TabIndex, by the user or by code, asks OnChange
// (which may refuse it) and then fires OnClick, as on the platform.
class TTabSet : public TCustomControl {
    UI_CLASS(TTabSet, TCustomControl)
  public:
    explicit TTabSet(TComponent* owner);
    ~TTabSet() override;

    TStrings* Tabs() const { return tabs_; }
    void SetTabs(TStrings* tabs) { tabs_->Assign(tabs); }
    int TabIndex() const { return tabIndex_; }
    // Raises EListError outside -1 .. count - 1.
    void SetTabIndex(int index);
    TTabSetStyle Style() const { return style_; }
    void SetStyle(TTabSetStyle s);
    // Where tab index lies, and the tab at a point (-1: none).
    TRect TabRect(int index);
    int ItemAtPos(TPoint p);

    void KeyDown(Word& key, TShiftState shift) override;
    unsigned DlgCode() const override { return DLGC_WANTARROWS; }

    TTabChangeEvent OnChange;
    TDrawTabSetEvent OnDrawTab;
    TMeasureTabEvent OnMeasureTab;

    void Loaded() override;

  protected:
    void Paint() override;

  private:
    int TabWidthOf(int index);
    void WMLButtonDown(TMessage& message);
    void TabsChanged(TObject*);

    TStringList* tabs_;
    int tabIndex_ = -1;
    TTabSetStyle style_ = tsStandard;
};

// Clicks the tab with this text (exactly, else without regard to case); raises EListError when
// there is none and EInvalidOperation for a hidden or disabled tab set.
void ChooseTab(const TCustomForm& form, std::string_view tabSet, std::string_view tab);

}  // namespace ui
