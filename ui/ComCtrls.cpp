/*
 * Implements the tab control, the page control with its tab sheets, the status bar with its panel
 * collection, and the animation control. A click is turned into a tab index through TabRect and
 * IndexOfTabAt. SelectTab then asks OnChanging, calls SetTabIndex and calls Change. TPageControl
 * holds the next page in pendingTab_ until Change activates it. A tab sheet joins or leaves pages_
 * through SetParent, which calls InsertPage and RemovePage. Status panels invalidate their bar
 * through the owning collection, and TAnimate steps a frame counter. ChoosePage finds a tab by
 * caption and clicks its centre with synthetic mouse messages.
 */
#include "ui/ComCtrls.h"

#include <algorithm>

#include "platform/SysUtils.h"
#include "ui/DfmValue.h"
#include "ui/Forms.h"

namespace ui {

UI_DEFINE_ENUM_TYPE(ui::TTabPosition, "tpTop", "tpBottom", "tpLeft", "tpRight")
UI_DEFINE_ENUM_TYPE(ui::TTabStyle, "tsTabs", "tsButtons", "tsFlatButtons")
UI_DEFINE_ENUM_TYPE(ui::TStatusPanelStyle, "psText", "psOwnerDraw")
UI_DEFINE_ENUM_TYPE(ui::TStatusPanelBevel, "pbNone", "pbLowered", "pbRaised")
UI_DEFINE_ENUM_TYPE(ui::TCommonAVI, "aviNone", "aviFindFolder", "aviFindFile", "aviFindComputer",
                    "aviCopyFiles", "aviCopyFile", "aviRecycleFile", "aviEmptyRecycle", "aviDeleteFile")

namespace {
// The low 16 bits are x and the high 16 bits are y, each sign-extended: 0x0014000A gives (10, 20).
TPoint PointOf(LPARAM lParam) {
    const auto bits = static_cast<std::uint32_t>(lParam);
    return {static_cast<std::int16_t>(bits & 0xFFFF), static_cast<std::int16_t>(bits >> 16)};
}
}  // namespace

// ---- tab controls ----

UI_IMPLEMENT_CLASS(TCustomTabControl)
void TCustomTabControl::DefineClass(TClassBuilder<TCustomTabControl>& c) {
    c.Message<&Self::WMLButtonDown>(WM_LBUTTONDOWN);
}

TCustomTabControl::TCustomTabControl(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
    SetColor(clBtnFace);
    controlStyle_.Include(csAcceptsControls);
}

void TCustomTabControl::SetOwnerDraw(bool o) {
    ownerDraw_ = o;
    Invalidate();
}

void TCustomTabControl::SetTabHeight(int h) {
    // Zero means automatic height. Realign is needed because DisplayRect, and so the pages'
    // bounds, depends on the tab height.
    tabHeight_ = std::max(h, 0);
    Realign();
}

void TCustomTabControl::SetTabWidth(int w) {
    tabWidth_ = std::max(w, 0);
    Invalidate();
}

void TCustomTabControl::SetStyle(TTabStyle s) {
    style_ = s;
    Invalidate();
}

int TCustomTabControl::TabHeightOf() const {
    return tabHeight_ > 0 ? tabHeight_ : TextHeightOf(*Font()) + 6;
}

// Tabs run left to right from x 2, each tabWidth_ wide or the stripped caption width plus 12. If
// "A" measures 7, tab 0 spans 2..21 and the next tab starts at 21. The index counts captions, and
// the early bounds check ends the loop.
TRect TCustomTabControl::TabRect(int index) const {
    const std::vector<std::string> captions = TabCaptions();
    if (index < 0 || index >= static_cast<int>(captions.size())) return {};
    int x = 2;
    for (int i = 0;; ++i) {
        const int w = tabWidth_ > 0
                          ? tabWidth_
                          : TextWidthOf(*Font(), StripHotkey(captions[static_cast<size_t>(i)])) + 12;
        if (i == index) return Rect(x, 2, x + w, 2 + TabHeightOf());
        x += w;
    }
}

int TCustomTabControl::IndexOfTabAt(int x, int y) const {
    const int count = TabCount();
    for (int i = 0; i < count; ++i)
        if (TabRect(i).Contains({x, y})) return i;
    return -1;
}

TRect TCustomTabControl::DisplayRect() const {
    // The max calls keep the rectangle from inverting when the control is smaller than its
    // margins.
    return Rect(4, TabHeightOf() + 6, std::max(4, Width() - 4), std::max(TabHeightOf() + 6, Height() - 4));
}

bool TCustomTabControl::CanChange() {
    bool allow = true;
    OnChanging(this, allow);
    return allow;
}

void TCustomTabControl::Change() {
    OnChange(this);
}

// Returns false for an out-of-range index, the current tab, or a veto. SetTabIndex runs before
// Change so that OnChange sees the new tab.
bool TCustomTabControl::SelectTab(int index) {
    if (index < 0 || index >= TabCount() || index == TabIndex()) return false;
    if (!CanChange()) return false;
    SetTabIndex(index);
    Change();
    return true;
}

void TCustomTabControl::WMLButtonDown(TMessage& message) {
    const TPoint p = PointOf(message.LParam);
    const TShiftState shift = TShiftState::FromBits(static_cast<std::uint32_t>(message.WParam));
    // MouseDown runs before the tab switch, and the focus is taken before SelectTab.
    MouseDown(mbLeft, shift, p.X, p.Y);
    const int index = IndexOfTabAt(p.X, p.Y);
    if (index >= 0) {
        if (CanFocus() && !Focused()) SetFocus();
        SelectTab(index);
    }
}

void TCustomTabControl::DrawTab(int tabIndex, const TRect& rect, bool active) {
    // An assigned handler replaces the default fill completely.
    if (OnDrawTab) {
        OnDrawTab(this, tabIndex, rect, active);
        return;
    }
    Canvas()->FillRect(rect);
}

void TCustomTabControl::Paint() {
    TCanvas* canvas = Canvas();
    const TRect r = ClientRect();
    canvas->FillRect(r);
    // The frame lies two pixels outside the display rectangle.
    const TRect display = InflateRect(DisplayRect(), 2, 2);
    canvas->Brush()->SetColor(clBtnShadow);
    canvas->FrameRect(display);
    const std::vector<std::string> captions = TabCaptions();
    const int active = TabIndex();
    for (int i = 0; i < static_cast<int>(captions.size()); ++i) {
        TRect tab = TabRect(i);
        const bool isActive = i == active;
        // The active tab stands out by two pixels.
        if (isActive) tab = Rect(tab.Left - 2, tab.Top - 2, tab.Right + 2, tab.Bottom + 2);
        // The font and brush are reset on every pass because the previous pass changed the font
        // colour, the brush colour and the brush style.
        canvas->SetFont(Font());
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(Color());
        if (ownerDraw_) {
            DrawTab(i, tab, isActive);
            continue;
        }
        canvas->FillRect(tab);
        canvas->Brush()->SetColor(isActive ? clBtnHighlight : clBtnShadow);
        canvas->FrameRect(tab);
        canvas->Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
        canvas->Brush()->SetStyle(bsClear);
        canvas->DrawText(tab, captions[static_cast<size_t>(i)], DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        if (isActive && Focused()) canvas->DrawFocusRect(InflateRect(tab, -3, -3));
    }
}

// ---- tab sheets ----

UI_IMPLEMENT_CLASS(TTabSheet)
void TTabSheet::DefineClass(TClassBuilder<TTabSheet>& c) {
    c.Prop("Caption", &Self::Caption, &Self::SetCaption);
    c.Prop("ImageIndex", &Self::ImageIndex, &Self::SetImageIndex);
    c.Prop("PageControl", &Self::PageControlProp, &Self::SetPageControlProp);
    c.Prop("PageIndex", &Self::PageIndex, &Self::SetPageIndex);
    c.Prop("TabVisible", &Self::TabVisible, &Self::SetTabVisible);
    c.Prop("OnHide", &Self::OnHide);
    c.Prop("OnShow", &Self::OnShow);
}

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
    SetColor(clBtnFace);
    SetParentColor(true);
    controlStyle_.Include(csAcceptsControls);
    // The caption property of a sheet is therefore not set from its name.
    controlStyle_.Exclude(csSetCaption);
}

TTabSheet::~TTabSheet() {
    // Leaves the page control's list so that it holds no pointer to a destroyed sheet.
    if (pageControl_) pageControl_->RemovePage(this);
}

void TTabSheet::SetParent(TWinControl* parent) {
    // Membership follows the parent. Re-parenting to the same page control changes nothing, and
    // any other parent removes the sheet from its page control.
    TWinControl::SetParent(parent);
    auto* pageControl = dynamic_cast<TPageControl*>(parent);
    if (pageControl == pageControl_) return;
    if (pageControl_) pageControl_->RemovePage(this);
    if (pageControl) pageControl->InsertPage(this);
}

TCustomTabControl* TTabSheet::PageControlProp() const {
    return pageControl_;
}

void TTabSheet::SetPageControlProp(TCustomTabControl* control) {
    if (control && !control->Is<TPageControl>())
        throw plat::EPropertyError("The page control of a tab sheet must be a TPageControl");
    SetPageControl(static_cast<TPageControl*>(control));
}

void TTabSheet::SetPageControl(TPageControl* pageControl) {
    SetParent(pageControl);
}

int TTabSheet::PageIndex() const {
    if (!pageControl_) return -1;
    const auto& pages = pageControl_->pages_;
    // Counts every page, including hidden tabs. With pages A, B (tab hidden) and C, C has
    // PageIndex 2 but TabIndex 1.
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int index) {
    if (pageControl_) pageControl_->MovePage(this, index);
}

int TTabSheet::TabIndex() const {
    if (!pageControl_ || !tabVisible_) return -1;
    int index = 0;
    for (TTabSheet* page : pageControl_->pages_) {
        if (page == this) return index;
        if (page->tabVisible_) ++index;
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool visible) {
    if (visible == tabVisible_) return;
    tabVisible_ = visible;
    if (pageControl_) {
        // Hiding the active page's tab activates another page.
        if (!visible) pageControl_->PageTabHidden(this);
        pageControl_->Invalidate();
    }
}

void TTabSheet::TextChanged() {
    if (pageControl_) pageControl_->Invalidate();
}

// ---- page controls ----

UI_IMPLEMENT_CLASS(TPageControl)
void TPageControl::DefineClass(TClassBuilder<TPageControl>& c) {
    c.Prop("ActivePage", &Self::ActivePage, &Self::SetActivePage);
    c.Prop("HotTrack", &Self::HotTrack, &Self::SetHotTrack);
    c.Prop("MultiLine", &Self::MultiLine, &Self::SetMultiLine);
    c.Prop("OwnerDraw", &Self::OwnerDraw, &Self::SetOwnerDraw);
    c.Prop("Style", &Self::Style, &Self::SetStyle);
    c.Prop("TabHeight", &Self::TabHeight, &Self::SetTabHeight);
    c.Prop("TabPosition", &Self::TabPosition, &Self::SetTabPosition);
    c.Prop("TabWidth", &Self::TabWidth, &Self::SetTabWidth);
    c.Prop("OnChange", &Self::OnChange);
    c.Prop("OnChanging", &Self::OnChanging);
    c.Prop("OnDrawTab", &Self::OnDrawTab);
    c.Message<&Self::CMDialogKey>(CM_DIALOGKEY);
}

TPageControl::TPageControl(TComponent* owner) : TCustomTabControl(owner) {}

TPageControl::~TPageControl() {
    // The pages go with their parent; they no longer report to it.
    for (TTabSheet* page : pages_)
        page->pageControl_ = nullptr;
    pages_.clear();
    activePage_ = nullptr;
}

void TPageControl::InsertPage(TTabSheet* page) {
    pages_.push_back(page);
    page->pageControl_ = this;
    // A new page always goes last and takes the display rectangle. While loading, its visibility
    // is left to Loaded.
    page->SetBoundsRect(DisplayRect());
    // A page added by code is shown only when there is no other.
    if (!Loading() && !page->Loading()) {
        if (activePage_)
            page->SetVisible(false);
        else
            SetActivePage(page);
    }
    Invalidate();
}

void TPageControl::RemovePage(TTabSheet* page) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return;
    page->pageControl_ = nullptr;
    // The next page is looked up before the erase because the search starts from the page's
    // position. It may be the page itself when no other tab is visible, and that case is skipped.
    TTabSheet* next = page == activePage_ ? FindNextPage(page, true, true) : nullptr;
    pages_.erase(it);
    if (page == activePage_) {
        activePage_ = nullptr;
        if (next != page && !Destroying()) SetActivePage(next);
    }
    // Keeps Change from activating a removed page.
    if (pendingTab_ == page) pendingTab_ = nullptr;
    Invalidate();
}

void TPageControl::MovePage(TTabSheet* page, int index) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return;
    pages_.erase(it);
    // The index is clamped after the erase: 99 with three pages left inserts at the end.
    index = std::clamp(index, 0, static_cast<int>(pages_.size()));
    pages_.insert(pages_.begin() + index, page);
    Invalidate();
}

void TPageControl::PageTabHidden(TTabSheet* page) {
    if (page != activePage_ || Loading()) return;
    if (TTabSheet* next = FindNextPage(page, true, true); next && next != page) SetActivePage(next);
}

void TPageControl::SetActivePage(TTabSheet* page) {
    // Pages of another control are ignored. While loading, the page is only recorded, and Loaded
    // shows it.
    if (page && page->pageControl_ != this) return;
    if (Loading()) {
        activePage_ = page;
        return;
    }
    if (page == activePage_) return;
    TTabSheet* old = activePage_;
    // The focus does not stay on a page that is hidden.
    TCustomForm* form = GetParentForm(this);
    // The focus moves to the page control before the old page hides. The new page is shown before
    // the old one hides, and OnHide fires before OnShow.
    const bool focusOnOld = old && form && old->ContainsControl(form->FocusedControl());
    activePage_ = page;
    if (page) {
        page->SetBoundsRect(DisplayRect());
        page->BringToFront();
        page->SetVisible(true);
    }
    if (old) {
        if (focusOnOld && CanFocus()) SetFocus();
        old->SetVisible(false);
        old->OnHide(old);
    }
    if (page) page->OnShow(page);
    Invalidate();
}

void TPageControl::SetActivePageIndex(int index) {
    // An out-of-range index leaves no page active.
    SetActivePage(index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* page, bool goForward, bool checkTabVisible) const {
    const int count = PageCount();
    if (count == 0) return nullptr;
    auto it = std::find(pages_.begin(), pages_.end(), page);
    // For a page not in the list (such as nullptr), the search starts at the first page going
    // forward and at the last going back. With 3 pages, start 2 makes i 0 first.
    int start = it == pages_.end() ? (goForward ? count - 1 : 0) : static_cast<int>(it - pages_.begin());
    int i = start;
    do {
        // The search wraps around and ends at start, so the page itself is returned when it is the
        // only match. With checkTabVisible, nullptr means no tab is visible.
        i = goForward ? (i + 1) % count : (i + count - 1) % count;
        TTabSheet* candidate = pages_[static_cast<size_t>(i)];
        if (!checkTabVisible || candidate->tabVisible_) return candidate;
    } while (i != start);
    return nullptr;
}

void TPageControl::SelectNextPage(bool goForward) {
    TTabSheet* page = FindNextPage(activePage_, goForward, true);
    // Goes through SelectTab so that OnChanging and OnChange fire as for a click.
    if (page && page != activePage_) SelectTab(page->TabIndex());
}

std::vector<std::string> TPageControl::TabCaptions() const {
    std::vector<std::string> captions;
    for (TTabSheet* page : pages_)
        if (page->tabVisible_) captions.push_back(page->Caption());
    return captions;
}

TTabSheet* TPageControl::PageOfTab(int tabIndex) const {
    for (TTabSheet* page : pages_)
        if (page->tabVisible_ && tabIndex-- == 0) return page;
    return nullptr;
}

void TPageControl::SetTabIndex(int index) {
    // Chosen by the user, the page is shown by Change (the platform's order: OnChange sees it).
    pendingTab_ = PageOfTab(index);
    // An index without a visible page deactivates at once, without waiting for Change.
    if (!pendingTab_) SetActivePage(nullptr);
}

void TPageControl::Change() {
    // The pending page is activated before the inherited Change fires OnChange.
    if (pendingTab_) {
        TTabSheet* page = pendingTab_;
        pendingTab_ = nullptr;
        SetActivePage(page);
    }
    TCustomTabControl::Change();
}

void TPageControl::AlignControls(TRect rect) {
    const TRect display = DisplayRect();
    for (TTabSheet* page : pages_)
        page->SetBoundsRect(display);
    TCustomTabControl::AlignControls(rect);
}

void TPageControl::Loaded() {
    TCustomTabControl::Loaded();
    // The page recorded while loading is used, or else the first page with a visible tab. The
    // others are hidden and the active one is shown and raised.
    TTabSheet* active = activePage_;
    if (!active && !pages_.empty()) active = FindNextPage(nullptr, true, true);
    activePage_ = nullptr;
    for (TTabSheet* page : pages_) {
        page->SetBoundsRect(DisplayRect());
        if (page != active) page->SetVisible(false);
    }
    if (active) {
        activePage_ = active;
        active->SetVisible(true);
        active->BringToFront();
    }
}

void TPageControl::CMDialogKey(TMessage& message) {
    const Word key = static_cast<Word>(message.WParam);
    const TShiftState shift = TShiftState::FromBits(static_cast<std::uint32_t>(message.LParam));
    TCustomForm* form = GetParentForm(this);
    const bool focusHere = form && ContainsControl(form->FocusedControl());
    // Ctrl+Tab moves forward and Ctrl+Shift+Tab moves back, but only while the focus is inside
    // this control. Result 1 marks the key as used. Any other key goes to the inherited handler.
    if (key == VK_TAB && shift.Contains(ssCtrl) && focusHere) {
        SelectNextPage(!shift.Contains(ssShift));
        message.Result = 1;
        return;
    }
    DispatchInherited(StaticClass(), message);
}

// ---- status bars ----

UI_IMPLEMENT_CLASS(TStatusPanel)
void TStatusPanel::DefineClass(TClassBuilder<TStatusPanel>& c) {
    c.Prop("Alignment", &Self::Alignment, &Self::SetAlignment);
    c.Prop("Bevel", &Self::Bevel, &Self::SetBevel);
    c.Prop("Style", &Self::Style, &Self::SetStyle);
    c.Prop("Text", &Self::Text, &Self::SetText);
    c.Prop("Width", &Self::Width, &Self::SetWidth);
}

void TStatusPanel::Changed() {
    // A panel without a collection, or a collection without a bar, repaints nothing.
    if (owner_ && owner_->bar_) owner_->bar_->Invalidate();
}

void TStatusPanel::SetText(const std::string& text) {
    text_ = text;
    Changed();
}
void TStatusPanel::SetWidth(int width) {
    // Negative widths become 0.
    width_ = std::max(width, 0);
    Changed();
}
void TStatusPanel::SetAlignment(TAlignment a) {
    alignment_ = a;
    Changed();
}
void TStatusPanel::SetBevel(TStatusPanelBevel b) {
    bevel_ = b;
    Changed();
}
void TStatusPanel::SetStyle(TStatusPanelStyle s) {
    style_ = s;
    Changed();
}

int TStatusPanel::Index() const {
    if (!owner_) return -1;
    const auto& items = owner_->items_;
    // Gives the position in the owner's list, or -1 for a panel without an owner.
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TStatusPanel::Assign(const TPersistent* source) {
    // Copies only the display values. The owner stays the same.
    if (const auto* other = dynamic_cast<const TStatusPanel*>(source)) {
        text_ = other->text_;
        width_ = other->width_;
        alignment_ = other->alignment_;
        bevel_ = other->bevel_;
        style_ = other->style_;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

UI_IMPLEMENT_CLASS(TStatusPanels)
void TStatusPanels::DefineClass(TClassBuilder<TStatusPanels>&) {}

TStatusPanels::~TStatusPanels() {
    // The collection owns its panels.
    for (TStatusPanel* p : items_)
        delete p;
}

TStatusPanel* TStatusPanels::Items(int index) const {
    if (index < 0 || index >= Count())
        throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<size_t>(index)];
}

TStatusPanel* TStatusPanels::Add() {
    auto* panel = new TStatusPanel;
    panel->owner_ = this;
    items_.push_back(panel);
    if (bar_) bar_->Invalidate();
    return panel;
}

void TStatusPanels::Delete(int index) {
    TStatusPanel* panel = Items(index);
    // The panel is removed from the list before it is freed.
    items_.erase(items_.begin() + index);
    delete panel;
    if (bar_) bar_->Invalidate();
}

void TStatusPanels::Clear() {
    while (Count() > 0)
        Delete(Count() - 1);
}

void TStatusPanels::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TStatusPanels*>(source)) {
        // Rebuilds the list as fresh panels owned by this collection.
        Clear();
        for (const TStatusPanel* p : other->items_)
            Add()->Assign(p);
        return;
    }
    TPersistent::Assign(source);
}

bool TStatusPanels::ReadValue(const TDfmValue& value) {
    // A value that is not a collection is refused and leaves the panels untouched. An unsupported
    // value kind throws, and panels added before it stay in the list.
    if (value.Kind != TDfmValue::vaCollection) return false;
    Clear();
    for (const std::vector<TDfmProperty>& item : value.Items) {
        TStatusPanel* panel = Add();
        for (const TDfmProperty& p : item) {
            switch (p.Value.Kind) {
                case TDfmValue::vaInteger:
                    SetOrdProp(panel, p.Name, p.Value.Int);
                    break;
                case TDfmValue::vaString:
                    SetStrProp(panel, p.Name, p.Value.Text);
                    break;
                case TDfmValue::vaIdent:
                    SetPropText(panel, p.Name, p.Value.Text);
                    break;
                default:
                    throw plat::EReadError("Invalid property value of a status panel: " + p.Name);
            }
        }
    }
    return true;
}

UI_IMPLEMENT_CLASS(TStatusBar)
void TStatusBar::DefineClass(TClassBuilder<TStatusBar>& c) {
    c.Prop("Panels", &Self::Panels, &Self::SetPanels);
    c.Prop("SimplePanel", &Self::SimplePanel, &Self::SetSimplePanel);
    c.Prop("SimpleText", &Self::SimpleText, &Self::SetSimpleText);
    c.Prop("SizeGrip", &Self::SizeGrip, &Self::SetSizeGrip);
    c.Prop("OnDrawPanel", &Self::OnDrawPanel);
}

// The bar owns the collection and frees it in its destructor.
TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner), panels_(new TStatusPanels(this)) {
    SetBounds(0, 0, 200, 19);
    SetColor(clBtnFace);
    SetAlign(alBottom);
}

TStatusBar::~TStatusBar() {
    delete panels_;
}

void TStatusBar::SetSimplePanel(bool s) {
    simplePanel_ = s;
    Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& text) {
    simpleText_ = text;
    Invalidate();
}

TRect TStatusBar::PanelRect(int index) const {
    // x is the sum of the widths of the earlier panels. The last panel stretches to the bar's
    // right edge: with widths 50, 80 and 30 on a 200-wide bar, panel 2 spans 130..200. An index
    // out of range throws through Items.
    int x = 0;
    for (int i = 0; i < index; ++i)
        x += panels_->Items(i)->Width();
    const int right = index == panels_->Count() - 1 ? Width() : x + panels_->Items(index)->Width();
    return Rect(x, 2, std::max(x, right), Height());
}

void TStatusBar::PaintSelf(TCanvas* canvas) {
    PaintWithCanvas(*this, canvas, canvas_, [&] {
        const TRect r = ClientRect();
        canvas->FillRect(r);
        auto text = [&](const TRect& box, const std::string& s, TAlignment a) {
            // DT_NOPREFIX shows '&' in status text literally.
            unsigned format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
            if (a == taCenter) format |= DT_CENTER;
            if (a == taRightJustify) format |= DT_RIGHT;
            canvas->Font()->SetColor(Font()->Color());
            canvas->Brush()->SetStyle(bsClear);
            canvas->DrawText(InflateRect(box, -2, 0), s, format);
        };
        // A simple panel replaces all panels with one line of text.
        if (simplePanel_) {
            text(r, simpleText_, taLeftJustify);
            return;
        }
        for (int i = 0; i < panels_->Count(); ++i) {
            TStatusPanel* panel = panels_->Items(i);
            const TRect box = PanelRect(i);
            if (panel->Bevel() != pbNone) {
                canvas->Brush()->SetStyle(bsSolid);
                // FrameRect draws in the brush colour, which is why the bevel colour is set on the
                // brush.
                canvas->Brush()->SetColor(panel->Bevel() == pbLowered ? clBtnShadow : clBtnHighlight);
                canvas->FrameRect(box);
            }
            if (panel->Style() == psOwnerDraw)
                OnDrawPanel(this, panel, box);
            else
                text(box, panel->Text(), panel->Alignment());
        }
    });
}

// ---- animations ----

UI_IMPLEMENT_CLASS(TAnimate)
void TAnimate::DefineClass(TClassBuilder<TAnimate>& c) {
    c.Prop("Active", &Self::Active, &Self::SetActive);
    c.Prop("Center", &Self::Center, &Self::SetCenter);
    c.Prop("CommonAVI", &Self::CommonAVI, &Self::SetCommonAVI);
    c.Prop("Repetitions", &Self::Repetitions, &Self::SetRepetitions);
    c.Prop("StartFrame", &Self::StartFrame, &Self::SetStartFrame);
    c.Prop("StopFrame", &Self::StopFrame, &Self::SetStopFrame);
    c.Prop("Transparent", &Self::Transparent, &Self::SetTransparent);
    c.Prop("OnOpen", &Self::OnOpen);
    c.Prop("OnStart", &Self::OnStart);
    c.Prop("OnStop", &Self::OnStop);
}

TAnimate::TAnimate(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 100, 80);
    SetColor(clBtnFace);
    SetParentColor(true);
}

int TAnimate::FrameCount() const {
    // The frames of the system's animations.
    static const int frames[] = {0, 8, 8, 8, 20, 20, 18, 18, 18};
    // One entry for each TCommonAVI value, in declaration order.
    return frames[static_cast<int>(commonAVI_)];
}

int TAnimate::LastFrame() const {
    // A stop frame of 0 plays to the end, and a larger one is capped at the frame count.
    return stopFrame_ > 0 ? std::min(stopFrame_, FrameCount()) : FrameCount();
}

void TAnimate::SetCommonAVI(TCommonAVI avi) {
    if (avi == commonAVI_) return;
    const bool wasActive = active_;
    // A running animation is stopped, restarts at frame 1 on the new clip, and resumes only if the
    // clip is not aviNone.
    if (active_) Stop();
    commonAVI_ = avi;
    frame_ = 1;
    if (avi != aviNone && !Loading()) OnOpen(this);
    if (wasActive && avi != aviNone) SetActive(true);
    Invalidate();
}

void TAnimate::SetActive(bool active) {
    // While loading, only the flag is stored, and Loaded starts playback.
    if (Loading()) {
        active_ = active;
        return;
    }
    if (active == active_) return;
    if (active) {
        if (!Open()) throw plat::EInvalidOperation("Cannot open AVI");
        Play(startFrame_, LastFrame(), repetitions_);
    } else {
        Stop();
    }
}

void TAnimate::Play(int from, int to, int count) {
    if (!Open()) throw plat::EInvalidOperation("Cannot open AVI");
    // With 8 frames, from 0 becomes 1 and to 0 becomes 8. A to below from is raised to from. A
    // count of 0 repeats without end in Step.
    playFrom_ = std::clamp(from, 1, FrameCount());
    playTo_ = std::clamp(to <= 0 ? FrameCount() : to, playFrom_, FrameCount());
    playCount_ = count;
    played_ = 0;
    frame_ = playFrom_;
    active_ = true;
    OnStart(this);
    Invalidate();
}

void TAnimate::Stop() {
    if (!active_) return;
    active_ = false;
    OnStop(this);
    Invalidate();
}

void TAnimate::Reset() {
    Stop();
    frame_ = startFrame_;
    Invalidate();
}

void TAnimate::Seek(int frame) {
    Stop();
    frame_ = std::clamp(frame, 1, std::max(FrameCount(), 1));
    Invalidate();
}

// Each call moves one frame. With count 2, the first end of range sets played_ to 1 and restarts,
// and the second stops.
void TAnimate::Step() {
    if (!active_) return;
    if (frame_ < playTo_) {
        ++frame_;
    } else if (playCount_ == 0 || ++played_ < playCount_) {
        frame_ = playFrom_;
    } else {
        Stop();
    }
    Invalidate();
}

void TAnimate::Loaded() {
    TWinControl::Loaded();
    if (active_) {
        // The flag is cleared first so that a clip that fails to open leaves the control inactive,
        // without the exception that SetActive throws.
        active_ = false;
        if (Open()) Play(startFrame_, LastFrame(), repetitions_);
    }
}

void TAnimate::PaintSelf(TCanvas* canvas) {
    const TRect r = ClientRect();
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(r);
    if (!Open()) return;
    // The frame as a framed picture area with its number.
    const TRect picture = center_ ? InflateRect(r, -8, -8) : Rect(0, 0, r.Right - 16, r.Bottom - 16);
    canvas->Brush()->SetColor(clBtnShadow);
    canvas->FrameRect(picture);
    canvas->SetFont(Font());
    canvas->Brush()->SetStyle(bsClear);
    canvas->DrawText(picture,
                     GetEnumName(TypeInfoOf<TCommonAVI>::Get(), commonAVI_) + " " + std::to_string(frame_),
                     DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

// ---- driver verbs ----

void ChoosePage(const TCustomForm& form, std::string_view pageControl, std::string_view caption) {
    // The name is looked up among the form's components and must be a tab control.
    auto* control = dynamic_cast<TCustomTabControl*>(FindFormComponent(form, pageControl));
    if (!control) throw plat::EComponentError(std::string(pageControl) + " is not a page control");
    if (!control->Showing() || !control->Enabled())
        throw plat::EInvalidOperation("Cannot choose a page of " + control->Name() +
                                      ": it is hidden or disabled");
    const std::vector<std::string> captions = control->TabCaptions();
    int index = -1;
    // Exact matches on stripped captions win. Only if none matches is a case-insensitive match
    // tried.
    for (int pass = 0; pass < 2 && index < 0; ++pass)
        for (int i = 0; i < static_cast<int>(captions.size()) && index < 0; ++i) {
            const std::string shown = StripHotkey(captions[static_cast<size_t>(i)]);
            if (pass == 0 ? shown == caption : plat::SameText(shown, caption)) index = i;
        }
    if (index < 0)
        throw plat::EListError("The page control " + control->Name() + " has no tab " + std::string(caption));
    const TRect tab = control->TabRect(index);
    // The tab centre is packed with y high and x low, as PointOf reads it, so the click takes the
    // same path as a user's and OnChanging can veto it.
    const auto at = static_cast<LPARAM>(static_cast<std::uint32_t>((tab.Top + tab.Bottom) / 2) << 16 |
                                        static_cast<std::uint32_t>((tab.Left + tab.Right) / 2));
    control->Perform(WM_LBUTTONDOWN, 0, at);
    control->Perform(WM_LBUTTONUP, 0, at);
}

}  // namespace ui
