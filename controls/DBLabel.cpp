/*
 * Implements a label bound to one windowed control: it takes its caption from the dataset field
 * the control shows and places itself on the chosen side of it. Each setter that affects placement
 * ends in RefreshPlace, which runs RefreshCaption and then Realign; Loaded does the same once the
 * stored properties are read. The binding is unique within a parent: SetFocusControl scans the
 * parent's components for another label with the same control.
 */
#include "controls/DBLabel.h"

#include <algorithm>

#include "platform/EditionText.h"
#include "platform/SysUtils.h"
#include "ui/DB.h"
#include "ui/Dialogs.h"

using namespace plat::literals;

// Names the TPos values in declaration order for the property system.
UI_DEFINE_ENUM_TYPE(::TPos, "psTop", "psLeft", "psRight", "psBottom")

UI_IMPLEMENT_CLASS(TDBLabel)
void TDBLabel::DefineClass(ui::TClassBuilder<TDBLabel>& c) {
    c.Prop("Alignment", &Self::Alignment, &Self::SetAlignment);
    c.Prop("AutoAlign", &Self::AutoAlign, &Self::SetAutoAlign);
    c.Prop("AutoCaption", &Self::AutoCaption, &Self::SetAutoCaption);
    c.Prop("AutoSize", &Self::AutoSize, &Self::SetAutoSize);
    c.Prop("Caption", &Self::Caption, &Self::SetCaption);
    c.Prop("FocusControl", &Self::FocusControl, &Self::SetFocusControl);
    c.Prop("Gap", &Self::Gap, &Self::SetGap);
    c.Prop("Layout", &Self::Layout, &Self::SetLayout);
    c.Prop("Pos", &Self::Pos, &Self::SetPos);
    c.Prop("ShowAccelChar", &Self::ShowAccelChar, &Self::SetShowAccelChar);
    c.Prop("Transparent", &Self::Transparent, &Self::SetTransparent);
    c.Prop("WordWrap", &Self::WordWrap, &Self::SetWordWrap);
}

TDBLabel::TDBLabel(ui::TComponent* owner) : TCustomLabel(owner) {
    SetCaption(EditionText("挂靠标签"_pt, "掛靠標籤"_pt));
}

void TDBLabel::SetFocusControl(ui::TWinControl* control) {
    // The scan stops at the first label already bound to the control. Another label gets an error
    // box and this call binds nothing; this label itself returns silently, with no refresh. With
    // nil or no parent the check is skipped.
    if (control && Parent()) {
        for (int i = 0; i < Parent()->ComponentCount(); ++i) {
            auto* other = dynamic_cast<TDBLabel*>(Parent()->Components(i));
            if (!other || other->FocusControl() != control) continue;
            if (other != this)
                ui::MessageDlg(EditionText("不能同时有两个 DBLabel 指到同一个 Control."_pt,
                                           "不能同時有兩個 DBLabel 指到同一個 Control."_pt),
                               ui::mtError, {ui::mbOK});
            return;
        }
    }
    TCustomLabel::SetFocusControl(control);
    RefreshPlace();
}

// No equality check here or in SetAutoCaption, so setting the same value still refreshes.
void TDBLabel::SetAutoAlign(bool autoAlign) {
    autoAlign_ = autoAlign;
    RefreshPlace();
}

void TDBLabel::SetAutoCaption(bool autoCaption) {
    autoCaption_ = autoCaption;
    RefreshPlace();
}

void TDBLabel::SetGap(std::uint8_t gap) {
    if (gap == gap_) return;
    gap_ = gap;
    RefreshPlace();
}

void TDBLabel::SetPos(TPos pos) {
    if (pos == pos_) return;
    pos_ = pos;
    RefreshPlace();
}

void TDBLabel::Loaded() {
    TCustomLabel::Loaded();
    RefreshPlace();
}

void TDBLabel::RefreshPlace() {
    RefreshCaption();
    Realign();
}

// A data-aware control publishes its DataSource and the DataField it shows; the field of that name
// of the source's dataset gives the caption its DisplayLabel. Anything missing on the way (no data
// source, no dataset, no such field) leaves the caption as it is.
void TDBLabel::RefreshCaption() {
    ui::TWinControl* control = FocusControl();
    if (!autoCaption_ || !control) return;
    try {
        // Checking that DataSource exists as an object property first lets controls without it
        // return early instead of throwing.
        if (!ui::HasProperty(control, "DataSource", ui::tkClass)) return;
        auto* source = dynamic_cast<ui::TDataSource*>(ui::GetObjectProp(control, "DataSource"));
        if (!source || !source->DataSet()) return;
        // FindField returns null for an unknown name, which leaves the caption unchanged.
        if (const ui::TField* field = source->DataSet()->FindField(ui::GetStrProp(control, "DataField")))
            SetCaption(field->DisplayLabel());
    } catch (const std::exception&) {
        // A control without a DataField: the caption stays as designed.
    }
}

// Works out left and top from the control's bounds and keeps the label's own width and height.
void TDBLabel::Realign() {
    ui::TWinControl* c = FocusControl();
    if (!autoAlign_ || !c) return;
    int left = Left(), top = Top();
    // Beside the control: the same top for the same height, else centred on it.
    auto besideTop = [&] {
        // Example: a 21-pixel control at top 100 and a 13-pixel label give 100 + 10 - 6 = 104.
        return Height() == c->Height() ? c->Top() : c->Top() + c->Height() / 2 - Height() / 2;
    };
    switch (pos_) {
        case psTop:
            left = c->Left();
            // Example: control top 30, label height 13, gap 4 give top 13.
            top = c->Top() - Height() - gap_;
            break;
        case psLeft:
            top = besideTop();
            left = c->Left() - Width() - gap_;
            break;
        case psRight:
            top = besideTop();
            left = c->Left() + c->Width() + gap_;
            break;
        case psBottom:
            left = c->Left();
            top = c->Top() + c->Height() + gap_;
            break;
    }
    // Negative results, such as a psTop label over a control at top 10, are pinned to 0, so the
    // label can overlap the control.
    SetBounds(std::max(left, 0), std::max(top, 0), Width(), Height());
}
