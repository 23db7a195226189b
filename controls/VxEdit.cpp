/*
 * Registers the edit classes with their published properties and implements the embedded button.
 * Each button control creates the button as its own child and re-places it before its own resize
 * handling: a square as high as the client area, at the right edge.
 */
#include "controls/VxEdit.h"

#include "controls/LookupRequest.h"

UI_IMPLEMENT_CLASS(TVxEdit)
void TVxEdit::DefineClass(ui::TClassBuilder<TVxEdit>&) {}

UI_IMPLEMENT_CLASS(TVxDBEdit)
void TVxDBEdit::DefineClass(ui::TClassBuilder<TVxDBEdit>& c) {
    c.Prop("DataField", &Self::DataField, &Self::SetDataField);
}

// ---- the embedded button ----

UI_IMPLEMENT_CLASS(TVxEmbeddedButton)
void TVxEmbeddedButton::DefineClass(ui::TClassBuilder<TVxEmbeddedButton>&) {}

TVxEmbeddedButton::TVxEmbeddedButton(ui::TComponent* owner) : TGSpeedButton(owner) {
    SetFlat(true);
    SetGlyphIndex(8);
}

void TVxEmbeddedButton::Place() {
    ui::TWinControl* control = Parent();
    if (!control) return;
    // Example: a client area 120 by 21 gives a 21-pixel square at left 99.
    const int side = control->ClientHeight();
    SetBounds(control->ClientWidth() - side, 0, side, side);
}

void TVxEmbeddedButton::Click() {
    TGSpeedButton::Click();
    ui::TWinControl* control = Parent();
    if (!control || !control->Enabled()) return;
    if (control->CanFocus()) control->SetFocus();
    // The request is sent only when the focus really arrived, so a control that could not take the
    // focus gets none.
    if (control->Focused()) SendLookupRequest(control->Owner(), control);
}

// ---- the edit and the combo box with a button ----

UI_IMPLEMENT_CLASS(TVxBtnDBEdit)
void TVxBtnDBEdit::DefineClass(ui::TClassBuilder<TVxBtnDBEdit>& c) {
    c.Prop("GlyphIndex", &Self::GlyphIndex, &Self::SetGlyphIndex);
}

TVxBtnDBEdit::TVxBtnDBEdit(ui::TComponent* owner) : TVxDBEdit(owner), button_(new TVxEmbeddedButton(this)) {
    // The parent is set first because Place does nothing without one.
    button_->SetParent(this);
    button_->Place();
}

void TVxBtnDBEdit::Resize() {
    button_->Place();
    TVxDBEdit::Resize();
}

UI_IMPLEMENT_CLASS(TVxBtnDBCombo)
void TVxBtnDBCombo::DefineClass(ui::TClassBuilder<TVxBtnDBCombo>& c) {
    c.Prop("GlyphIndex", &Self::GlyphIndex, &Self::SetGlyphIndex);
}

TVxBtnDBCombo::TVxBtnDBCombo(ui::TComponent* owner) : TComboBox(owner), button_(new TVxEmbeddedButton(this)) {
    button_->SetParent(this);
    button_->Place();
}

void TVxBtnDBCombo::Resize() {
    button_->Place();
    TComboBox::Resize();
}
