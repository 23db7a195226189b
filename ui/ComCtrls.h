// The common controls: the page control with its tab sheets (and their base, the tab control), the
// status bar with its panels and the animation control. The list view, the tree view and the tool
// bar have units of their own, included at the end, so that this unit holds them all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/StdCtrls.h"

namespace ui {

enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
UI_DECLARE_TYPEINFO(TTabPosition);
enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };
UI_DECLARE_TYPEINFO(TTabStyle);

class TCustomTabControl;
using TTabChangingEvent = TEvent<void(TObject* Sender, bool& AllowChange)>;
using TDrawTabEvent = TEvent<void(TCustomTabControl* Control, int TabIndex, const TRect& Rect, bool Active)>;

// A row of tabs along the top. The user's choice of a tab (a click, Ctrl+Tab, ChoosePage) asks
// OnChanging first, which can refuse it, then changes the tab and fires OnChange; TabIndex set by
// code fires neither. OwnerDraw has the tabs drawn by DrawTab (OnDrawTab when assigned).
class TCustomTabControl : public TCustomControl {
    UI_CLASS(TCustomTabControl, TCustomControl)
  public:
    explicit TCustomTabControl(TComponent* owner);

    // The captions of the tabs shown, in order.
    virtual std::vector<std::string> TabCaptions() const = 0;
    int TabCount() const { return static_cast<int>(TabCaptions().size()); }
    // The selected tab (-1: none).
    virtual int TabIndex() const = 0;
    virtual void SetTabIndex(int index) = 0;

    bool OwnerDraw() const { return ownerDraw_; }
    void SetOwnerDraw(bool o);
    int TabHeight() const { return tabHeight_; }
    void SetTabHeight(int h);
    int TabWidth() const { return tabWidth_; }
    void SetTabWidth(int w);
    TTabStyle Style() const { return style_; }
    void SetStyle(TTabStyle s);
    TTabPosition TabPosition() const { return tabPosition_; }
    void SetTabPosition(TTabPosition p) { tabPosition_ = p; }
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool m) { multiLine_ = m; }
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool h) { hotTrack_ = h; }

    // Where tab index lies, and the tab at a point (-1: none).
    TRect TabRect(int index) const;
    int IndexOfTabAt(int x, int y) const;
    // The area below the tabs.
    TRect DisplayRect() const;
    // The user chooses a tab: OnChanging may refuse; true when the tab changed.
    bool SelectTab(int index);

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;
    TDrawTabEvent OnDrawTab;

  protected:
    virtual bool CanChange();
    virtual void Change();
    // Draws a tab of an owner-drawn control: OnDrawTab when assigned, else an empty face.
    virtual void DrawTab(int tabIndex, const TRect& rect, bool active);
    void Paint() override;

  private:
    int TabHeightOf() const;
    void WMLButtonDown(TMessage& message);

    bool ownerDraw_ = false;
    int tabHeight_ = 0;
    int tabWidth_ = 0;
    TTabStyle style_ = tsTabs;
    TTabPosition tabPosition_ = tpTop;
    bool multiLine_ = false;
    bool hotTrack_ = false;
};

class TPageControl;

// A page of a page control; only the active page is visible.
class TTabSheet : public TWinControl {
    UI_CLASS(TTabSheet, TWinControl)
  public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;

    TPageControl* PageControl() const { return pageControl_; }
    void SetPageControl(TPageControl* pageControl);
    int PageIndex() const;
    void SetPageIndex(int index);
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool visible);
    // The index of its tab among the visible tabs (-1 when its tab is hidden).
    int TabIndex() const;
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index) { imageIndex_ = index; }

    // The parent of a page is its page control.
    void SetParent(TWinControl* parent) override;

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

  protected:
    void TextChanged() override;

  private:
    friend class TPageControl;
    // The published PageControl property, typed by the base class: the page control's class
    // information refers to the sheets' (ActivePage), so the sheet's may not refer back.
    TCustomTabControl* PageControlProp() const;
    void SetPageControlProp(TCustomTabControl* control);

    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
    int imageIndex_ = -1;
};

// Pages with tabs. ActivePage set by code shows the page (its OnShow fires, the old page's OnHide)
// without OnChanging or OnChange; the user's choice of a tab goes through OnChanging (a refusal
// keeps the page) and ends with OnChange. Ctrl+Tab and Ctrl+Shift+Tab choose the next and
// previous page. Hiding the tab of the active page shows the next page with a visible tab.
class TPageControl : public TCustomTabControl {
    UI_CLASS(TPageControl, TCustomTabControl)
  public:
    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int index) const { return pages_.at(static_cast<size_t>(index)); }
    TTabSheet* ActivePage() const { return activePage_; }
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }
    void SetActivePageIndex(int index);
    // The next (or previous) page after page in order, wrapping; only pages with visible tabs when
    // checkTabVisible.
    TTabSheet* FindNextPage(TTabSheet* page, bool goForward, bool checkTabVisible) const;
    // The user's move to the next or previous page (OnChanging, OnChange).
    void SelectNextPage(bool goForward);

    std::vector<std::string> TabCaptions() const override;
    int TabIndex() const override { return activePage_ ? activePage_->TabIndex() : -1; }
    void SetTabIndex(int index) override;

    void Loaded() override;

  protected:
    void Change() override;
    void AlignControls(TRect rect) override;

  private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void MovePage(TTabSheet* page, int index);
    void PageTabHidden(TTabSheet* page);
    TTabSheet* PageOfTab(int tabIndex) const;
    void CMDialogKey(TMessage& message);

    std::vector<TTabSheet*> pages_;
    TTabSheet* activePage_ = nullptr;
    TTabSheet* pendingTab_ = nullptr;  // the page of the tab the user chose, shown by Change
};

// ---- the status bar ----

enum TStatusPanelStyle { psText, psOwnerDraw };
UI_DECLARE_TYPEINFO(TStatusPanelStyle);
enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };
UI_DECLARE_TYPEINFO(TStatusPanelBevel);

class TStatusPanels;

// One panel of a status bar.
class TStatusPanel : public TPersistent {
    UI_CLASS(TStatusPanel, TPersistent)
  public:
    TStatusPanel() = default;

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    int Width() const { return width_; }
    void SetWidth(int width);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    TStatusPanelBevel Bevel() const { return bevel_; }
    void SetBevel(TStatusPanelBevel b);
    TStatusPanelStyle Style() const { return style_; }
    void SetStyle(TStatusPanelStyle s);
    int Index() const;

    void Assign(const TPersistent* source) override;

  private:
    friend class TStatusPanels;
    void Changed();
    TStatusPanels* owner_ = nullptr;
    std::string text_;
    int width_ = 50;
    TAlignment alignment_ = taLeftJustify;
    TStatusPanelBevel bevel_ = pbLowered;
    TStatusPanelStyle style_ = psText;
};

class TStatusBar;

// The panels of a status bar; a form definition gives them as "Panels = < item ... end >".
class TStatusPanels : public TPersistent {
    UI_CLASS(TStatusPanels, TPersistent)
  public:
    explicit TStatusPanels(TStatusBar* bar = nullptr) : bar_(bar) {}
    ~TStatusPanels() override;

    int Count() const { return static_cast<int>(items_.size()); }
    TStatusPanel* Items(int index) const;
    TStatusPanel* Add();
    void Delete(int index);
    void Clear();
    void Assign(const TPersistent* source) override;
    bool ReadValue(const TDfmValue& value) override;

  private:
    friend class TStatusPanel;
    std::vector<TStatusPanel*> items_;
    TStatusBar* bar_;
};

using TDrawPanelEvent = TEvent<void(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect)>;

// A bar of panels at the bottom of a form (or one simple text with SimplePanel).
class TStatusBar : public TWinControl {
    UI_CLASS(TStatusBar, TWinControl)
  public:
    explicit TStatusBar(TComponent* owner);
    ~TStatusBar() override;

    TStatusPanels* Panels() const { return panels_; }
    void SetPanels(TStatusPanels* panels) { panels_->Assign(panels); }
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool s);
    const std::string& SimpleText() const { return simpleText_; }
    void SetSimpleText(const std::string& text);
    bool SizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(bool s) { sizeGrip_ = s; }
    // Where panel index lies (the last panel takes the rest of the bar).
    TRect PanelRect(int index) const;
    TCanvas* Canvas() const { return canvas_; }

    TDrawPanelEvent OnDrawPanel;

  protected:
    void PaintSelf(TCanvas* canvas) override;

  private:
    TStatusPanels* panels_;
    bool simplePanel_ = false;
    std::string simpleText_;
    bool sizeGrip_ = true;
    TCanvas* canvas_ = nullptr;
};

// ---- the animation control ----

enum TCommonAVI {
    aviNone,
    aviFindFolder,
    aviFindFile,
    aviFindComputer,
    aviCopyFiles,
    aviCopyFile,
    aviRecycleFile,
    aviEmptyRecycle,
    aviDeleteFile
};
UI_DECLARE_TYPEINFO(TCommonAVI);

// Plays one of the system's animations. There is no clock: the frame moves on by Step() (the
// platform's timer), from StartFrame to StopFrame (0: the last frame), Repetitions times (0: for
// ever); OnOpen, OnStart and OnStop fire as on the platform.
class TAnimate : public TWinControl {
    UI_CLASS(TAnimate, TWinControl)
  public:
    explicit TAnimate(TComponent* owner);

    TCommonAVI CommonAVI() const { return commonAVI_; }
    void SetCommonAVI(TCommonAVI avi);
    bool Active() const { return active_; }
    void SetActive(bool active);
    bool Open() const { return commonAVI_ != aviNone; }
    int FrameCount() const;
    int StartFrame() const { return startFrame_; }
    void SetStartFrame(int frame) { startFrame_ = std::max(frame, 1); }
    int StopFrame() const { return stopFrame_; }
    void SetStopFrame(int frame) { stopFrame_ = std::max(frame, 0); }
    int Repetitions() const { return repetitions_; }
    void SetRepetitions(int r) { repetitions_ = std::max(r, 0); }
    bool Center() const { return center_; }
    void SetCenter(bool c) { center_ = c; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t) { transparent_ = t; }
    // The frame shown (from 1).
    int Frame() const { return frame_; }

    void Play(int from, int to, int count);
    void Stop();
    void Reset();
    void Seek(int frame);
    // One tick of the animation's timer.
    void Step();

    TNotifyEvent OnOpen;
    TNotifyEvent OnStart;
    TNotifyEvent OnStop;

    void Loaded() override;

  protected:
    void PaintSelf(TCanvas* canvas) override;

  private:
    int LastFrame() const;

    TCommonAVI commonAVI_ = aviNone;
    bool active_ = false;
    int startFrame_ = 1;
    int stopFrame_ = 0;
    int repetitions_ = 0;
    bool center_ = true;
    bool transparent_ = true;
    int frame_ = 1;
    int played_ = 0;
    int playFrom_ = 1;
    int playTo_ = 0;
    int playCount_ = 0;
};

// ---- what drivers do ----

// Clicks the tab of the page with this caption (accelerator prefixes ignored, exactly, else without
// regard to case) as the user does; raises EListError when no visible tab has it.
void ChoosePage(const TCustomForm& form, std::string_view pageControl, std::string_view caption);

}  // namespace ui

#if __has_include("ui/ListView.h")
#include "ui/ListView.h"
#endif
#if __has_include("ui/TreeView.h")
#include "ui/TreeView.h"
#endif
#if __has_include("ui/ToolWin.h")
#include "ui/ToolWin.h"
#endif
