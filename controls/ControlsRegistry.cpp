/*
 * Registers each listed control class with the UI class registry so that form definitions can
 * create it by class name. The array is the single list of classes made known this way; a control
 * added to it becomes loadable by name wherever RegisterSystemControls is called.
 */
#include "controls/ControlsRegistry.h"

#include "controls/BtChkBox.h"
#include "controls/DBLabel.h"
#include "controls/ExtPage.h"
#include "controls/F2Button.h"
#include "controls/GSpdBtn.h"
#include "controls/SelectPnl.h"
#include "controls/VxEdit.h"
#include "controls/VxRadioButton.h"
#include "controls/VxRadioGroup.h"
#include "controls/VxSpin.h"

void RegisterSystemControls() {
    const ui::TClass classes[] = {
        TSelectPanel::StaticClass(),   TQuillCheckBox::StaticClass(), TQuillMaskEdit::StaticClass(),
        TQuillListView::StaticClass(), TGSpeedButton::StaticClass(),  TF2Button::StaticClass(),
        TBitCheckBox::StaticClass(),   TDBLabel::StaticClass(),       TVxRadioButton::StaticClass(),
        TVxGroupButton::StaticClass(), TVxRadioGroup::StaticClass(),  TExtPageControl::StaticClass(),
        TVxSpinEdit::StaticClass(),    TVxEdit::StaticClass(),        TVxDBEdit::StaticClass(),
        TVxBtnDBEdit::StaticClass(),   TVxBtnDBCombo::StaticClass(),  TVxEmbeddedButton::StaticClass(),
    };
    for (ui::TClass cls : classes)
        ui::RegisterClass(cls);
}
