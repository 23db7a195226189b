// The labelled edits, as far as the windows use them: TVxEdit is a plain edit; TVxDBEdit adds the data
// binding names; TVxBtnDBEdit and TVxBtnDBCombo carry an embedded glyph button at their right edge
// that does what F2 does in them (the edit takes the focus and its window gets the lookup request).
// The base window reaches the embedded button through Button().
#pragma once

#include "controls/GSpdBtn.h"
#include "ui/StdCtrls.h"

class TVxEdit : public ui::TEdit {
    UI_CLASS(TVxEdit, ui::TEdit)
  public:
    explicit TVxEdit(ui::TComponent* owner) : TEdit(owner) {}
};

class TVxDBEdit : public TVxEdit {
    UI_CLASS(TVxDBEdit, TVxEdit)
  public:
    explicit TVxDBEdit(ui::TComponent* owner) : TVxEdit(owner) {}
    const std::string& DataField() const { return dataField_; }
    void SetDataField(const std::string& field) { dataField_ = field; }

  private:
    std::string dataField_;
};

// The embedded button of an edit or combo box: square, as high as its control, at its right edge; a
// click focuses the control and sends its window the lookup request.
class TVxEmbeddedButton : public TGSpeedButton {
    UI_CLASS(TVxEmbeddedButton, TGSpeedButton)
  public:
    explicit TVxEmbeddedButton(ui::TComponent* owner);
    void Click() override;
    // Keeps the button at the right edge of its parent.
    void Place();
};

class TVxBtnDBEdit : public TVxDBEdit {
    UI_CLASS(TVxBtnDBEdit, TVxDBEdit)
  public:
    explicit TVxBtnDBEdit(ui::TComponent* owner);
    TVxEmbeddedButton* Button() const { return button_; }
    int GlyphIndex() const { return button_->GlyphIndex(); }
    void SetGlyphIndex(int index) { button_->SetGlyphIndex(index); }

  protected:
    void Resize() override;

  private:
    TVxEmbeddedButton* button_;
};

class TVxBtnDBCombo : public ui::TComboBox {
    UI_CLASS(TVxBtnDBCombo, ui::TComboBox)
  public:
    explicit TVxBtnDBCombo(ui::TComponent* owner);
    TVxEmbeddedButton* Button() const { return button_; }
    int GlyphIndex() const { return button_->GlyphIndex(); }
    void SetGlyphIndex(int index) { button_->SetGlyphIndex(index); }

  protected:
    void Resize() override;

  private:
    TVxEmbeddedButton* button_;
};
