// The lookup service's pick list and date picker as modal forms of the form library. The user (or
// the UI driver) answers them like any other window: TfrmPickList lists the table's rows in a report
// list view (lvRows) with OK (btnOk) and Cancel (btnCancel); TfrmInputDay takes a date in a masked
// edit (meDate), in Republic-of-China years when asked.
#pragma once

#include <string>
#include <vector>

#include "suite/workcenter/Picker.h"
#include "ui/Forms.h"
#include "ui/ListView.h"
#include "ui/Mask.h"
#include "ui/StdCtrls.h"

namespace suite {

class TfrmPickList : public ui::TForm {
    UI_CLASS(TfrmPickList, ui::TForm)
  public:
    explicit TfrmPickList(ui::TComponent* owner);

    // Fills the list with the rows of a pick list.
    void Load(const PickList& list);
    // The chosen rows, in list order.
    std::vector<int> ChosenRows() const;

    ui::TListView* lvRows = nullptr;
    ui::TButton* btnOk = nullptr;
    ui::TButton* btnCancel = nullptr;

  private:
    void lvRowsDblClick(ui::TObject* sender);
};

class TfrmInputDay : public ui::TForm {
    UI_CLASS(TfrmInputDay, ui::TForm)
  public:
    explicit TfrmInputDay(ui::TComponent* owner);

    // Shows a date "YYYYMMDD" (empty: nothing) in Gregorian or Republic-of-China years.
    void Load(const std::string& initial, bool rocYear);
    // The date typed, as "YYYYMMDD", or empty when it is no date.
    std::string ChosenDate() const;

    ui::TMaskEdit* meDate = nullptr;
    ui::TButton* btnOk = nullptr;
    ui::TButton* btnCancel = nullptr;

  private:
    // OK closes the form only on a valid date; otherwise the user is told and stays.
    void btnOkClick(ui::TObject* sender);

    bool rocYear_ = false;
};

class FormPicker : public Picker {
  public:
    std::vector<int> ChooseRows(const PickList& list) override;
    std::string ChooseDate(const std::string& initial, bool rocYear) override;
};

}  // namespace suite
